#include "Platform/HandOver.h"
#include "Plugins/media/FragmentedMp4.h"
#include "Plugins/media/Matroska.h"
#include "Ui/VideoEngine.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/video/video.h>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace {

class StreamingVideoEngine;

/// The engines that are alive, for the hook that hears every error that an element posts.
std::mutex enginesMutex;
std::vector<StreamingVideoEngine *> engines;

struct NorvedErrorHook {
    GstTracer parent;
};

struct NorvedErrorHookClass {
    GstTracerClass parent;
};

/// Named for the program, since a type's name is one for the whole process.
G_DEFINE_TYPE(NorvedErrorHook, norved_error_hook, GST_TYPE_TRACER)

void norved_error_hook_class_init(NorvedErrorHookClass *) {}

void norved_error_hook_init(NorvedErrorHook *) {}

void errorPosted(GstTracer *, guint64, GstElement *element, GstMessage *message);

/// Hooks `errorPosted` to every message that an element posts, once in the process: GStreamer cannot take a hook
/// back, and the plugin is never unloaded.
void hookErrors()
{
    static std::once_flag hooked;
    std::call_once(hooked, [] {
        gst_tracing_register_hook(GST_TRACER(g_object_new(norved_error_hook_get_type(), nullptr)),
                                  "element-post-message-pre", G_CALLBACK(&errorPosted));
    });
}

/// Makes calls on a thread of its own, one after the other.
class CallThread {
public:
    CallThread() : thread_([this] { run(); }) {}
    ~CallThread() { stop(); }
    CallThread(const CallThread &) = delete;
    CallThread &operator=(const CallThread &) = delete;

    void post(std::function<void()> call)
    {
        const std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
        wake_.notify_one();
    }

    /// Drops the calls that wait, and waits for the one being made.
    void stop()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            calls_.clear();
            wake_.notify_one();
        }
        if (thread_.joinable())
            thread_.join();
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stopping_ || !calls_.empty(); });
            if (stopping_)
                return;
            const std::function<void()> call = std::move(calls_.front());
            calls_.pop_front();
            lock.unlock();
            call();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> calls_;
    bool stopping_ = false;
    /// Last, so that it starts once the rest is there.
    std::thread thread_;
};

/// Plays a clip that a `VideoSource` reads as the pipeline asks for it, at any offset. The pipeline's threads only
/// note what they want; the main thread reads it and pushes it, so nothing waits on the network but the pipeline. So
/// the main thread makes no call that may wait for the clip's bytes: a pulling demuxer may read the clip while it
/// handles a seek, as Matroska without an index does to find the place, and the pipeline holds its state lock while a
/// seek is sent, so that a state change waits for it too. Those calls are made on a thread of the engine's own, and
/// the main thread takes their outcome back.
class StreamingVideoEngine : public VideoEngine {
public:
    StreamingVideoEngine(VideoSource *source, bool repeats, Delegate delegate)
        : source_(source), repeats_(repeats), delegate_(std::move(delegate))
    {
        gst_init(nullptr, nullptr);
        pipeline_ = gst_element_factory_make("playbin", nullptr);
        GstElement *sink = gst_element_factory_make("appsink", nullptr);
        GstCaps *caps = gst_caps_from_string("video/x-raw,format=BGRx");
        g_object_set(sink, "caps", caps, "max-buffers", 2, nullptr);
        gst_caps_unref(caps);
        GstAppSinkCallbacks sinkCallbacks{};
        sinkCallbacks.new_preroll = &StreamingVideoEngine::newPreroll;
        sinkCallbacks.new_sample = &StreamingVideoEngine::newSample;
        gst_app_sink_set_callbacks(GST_APP_SINK(sink), &sinkCallbacks, this, nullptr);
        GstPad *sinkPad = gst_element_get_static_pad(sink, "sink");
        gst_pad_add_probe(sinkPad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &StreamingVideoEngine::tagged, this, nullptr);
        gst_object_unref(sinkPad);
        g_object_set(pipeline_, "uri", "appsrc://", "video-sink", sink, nullptr);
        g_signal_connect(pipeline_, "source-setup", G_CALLBACK(&StreamingVideoEngine::sourceSetup), this);
        g_signal_connect(pipeline_, "deep-element-added", G_CALLBACK(&StreamingVideoEngine::elementAdded), this);
        GstBus *bus = gst_element_get_bus(pipeline_);
        gst_bus_set_sync_handler(bus, &StreamingVideoEngine::posted, this, nullptr);
        gst_object_unref(bus);

        hookErrors();
        {
            const std::lock_guard lock(enginesMutex);
            engines.push_back(this);
        }

        // The pipeline starts once the clip's first bytes have told what it is, as far as they can.
        source_->read(0, sniffedBytes, [receiver = QPointer(&receiver_), this](const QByteArray &bytes) {
            if (!receiver)
                return;
            container_ = containerOf(bytes);
            // For the pipeline's source element, which is set up on the engine's own thread, where the source may not
            // be called.
            clipSize_ = source_->size();
            linkBytesPerSecond_ = source_->bytesPerSecond();
            learnWholeLength(bytes);
        });

        QObject::connect(&poll_, &QTimer::timeout, &receiver_, [this] { pollBus(); });
        poll_.start(40);
        seekTimer_.setSingleShot(true);
        QObject::connect(&seekTimer_, &QTimer::timeout, &receiver_, [this] { seekWhenTaken(); });
    }

    ~StreamingVideoEngine() override
    {
        {
            const std::lock_guard lock(enginesMutex);
            std::erase(engines, this);
        }
        GstAppSrc *source = nullptr;
        {
            const std::lock_guard lock(mutex_);
            closing_ = true;
            source = appSource_;
        }
        // A call that waits for bytes that will no longer come is let go: the source element stops, and every read
        // of it fails at once. It stays stopped: a pipeline that plays on, as it does from a thread of its own once a
        // seek has landed, would start it again, in a mode that the demuxer does not read it in, and its thread and
        // the demuxer's would now and then wait for each other for ever.
        if (source) {
            gst_element_set_locked_state(GST_ELEMENT(source), TRUE);
            gst_element_set_state(GST_ELEMENT(source), GST_STATE_NULL);
        }
        calls_.stop();
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        keyFrameLanding_.forget();
        GstBus *bus = gst_element_get_bus(pipeline_);
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
        for (GstElement *element : failedElements_)
            gst_object_unref(element);
        gst_object_unref(pipeline_);
    }

    /// On the thread of the element that posts an error, before any bin has seen it. Only an element that its bin
    /// is still plugging in has its errors dropped; the bus carries those of the others.
    void noteError(GstElement *element)
    {
        if (!gst_element_is_locked_state(element) ||
            !gst_object_has_as_ancestor(GST_OBJECT(element), GST_OBJECT(pipeline_)))
            return;
        const std::lock_guard lock(mutex_);
        failedElements_.push_back(GST_ELEMENT(gst_object_ref(element)));
    }

    void play() override
    {
        playing_ = true;
        changeState(GST_STATE_PLAYING);
        delegate_.stateChanged();
    }

    void pause() override
    {
        playing_ = false;
        changeState(GST_STATE_PAUSED);
        delegate_.stateChanged();
    }

    void seek(qint64 position, Seek how) override
    {
        // A later seek replaces one that still waits. What was asked for before it is dropped at its flush.
        seekTimer_.stop();
        wantedSeek_ = WantedSeek{position, how};
        knownPosition_ = position;
        holdsPosition_ = false;
        seekWhenTaken();
    }

    bool isPlaying() const override { return playing_; }

    qint64 position() const override
    {
        // A seek leaves the pipeline unable to tell where it stands until it has landed; where it was asked to go
        // stands in meanwhile, so that the track does not jump back to the start. So it does while the seek waits to
        // be made, and after a seek to the end, where the pipeline stands half a picture short of it.
        // A clip whose length the pipeline only estimates, as one without an index, may go on past the end that it
        // told: once it stands beyond the place held, it tells where it is again.
        gint64 nanos = 0;
        // The pipeline's clock may stand elsewhere than 0 at the clip's start.
        if (!wantedSeek_ && !seeking_ && gst_element_query_position(pipeline_, GST_FORMAT_TIME, &nanos) &&
            (!holdsPosition_ || (nanos - clipStart_) / GST_MSECOND > knownPosition_)) {
            holdsPosition_ = false;
            knownPosition_ = std::max<gint64>(nanos - clipStart_, 0) / GST_MSECOND;
        }
        return knownPosition_;
    }

    qint64 duration() const override
    {
        gint64 nanos = 0;
        return pipelineDuration(nanos) ? nanos / GST_MSECOND : 0;
    }

private:
    /// What the source element asked for last; `serial` tells a want from one that a seek has overtaken.
    struct Want {
        quint64 serial = 0;
        qint64 offset = 0;
        qint64 length = 0;
    };

    /// The clip's length as the pipeline tells it, or as the clip itself told it where the pipeline knows less;
    /// nothing until the pipeline knows any.
    bool pipelineDuration(gint64 &nanos) const
    {
        if (!gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &nanos))
            return false;
        nanos = std::max<gint64>(nanos, wholeLength_ * GST_MSECOND);
        return true;
    }

    /// Lets the pipeline start, in the state last asked for.
    void startPipeline()
    {
        sniffed_ = true;
        if (wantedState_)
            changeState(*std::exchange(wantedState_, std::nullopt));
    }

    /// Reads `length` bytes from `offset`, then hands them to `done`, unless the engine has gone meanwhile.
    void readThen(qint64 offset, qint64 length, std::function<void(const QByteArray &)> done)
    {
        source_->read(offset, length,
                      [receiver = QPointer(&receiver_), done = std::move(done)](const QByteArray &bytes) {
                          if (receiver)
                              done(bytes);
                      });
    }

    /// A clip that stores no length, as a phone or a browser writes it as it records, is measured by the pipeline
    /// only up to where its last piece starts, and learns the rest once it plays there: the track would be short by
    /// that piece, and a click on it land short of its place. The last piece itself tells where the clip ends, so the
    /// engine reads it before the pipeline starts, from what the pipeline reads first anyway and from the clip's
    /// end. Until then the source is read for nothing else, since a read replaces the one that waits. Whatever does
    /// not add up leaves the length to the pipeline.
    void learnWholeLength(const QByteArray &start)
    {
        if (clipSize_ <= 0)
            return startPipeline();
        if (container_ == "video/quicktime")
            return learnFragmentedMp4Length(start);
        if (container_ == "video/webm" || container_ == "video/x-matroska")
            return readThen(0, std::min(clipSize_, matroskaStartBytes), [this](const QByteArray &head) {
                const std::optional<Matroska::Segment> segment = Matroska::segmentWithoutLength(head);
                if (!segment)
                    return startPipeline();
                readMatroskaTail(*segment, {});
            });
        startPipeline();
    }

    /// Takes the clip's whole length, within what the pipeline's times hold whatever a crafted clip claims, and lets
    /// the pipeline start.
    void learntWholeLength(std::optional<qint64> millis)
    {
        wholeLength_ = std::min<qint64>(millis.value_or(0), G_MAXINT64 / GST_MSECOND);
        startPipeline();
    }

    /// A fragmented MP4's index of fragments at its end names its last fragment, whose box tells where each track
    /// ends: the movie box and the index, which the pipeline reads first anyway, and then that box, a few hundred
    /// bytes.
    void learnFragmentedMp4Length(const QByteArray &start)
    {
        using namespace FragmentedMp4;
        const std::optional<qint64> typeSize = boxSize(start);
        if (!typeSize || *typeSize > start.size() - 16)
            return startPipeline();
        const qint64 movieAt = *typeSize;
        const std::optional<qint64> movieSize = boxSize(QByteArrayView(start).sliced(movieAt));
        if (start.sliced(movieAt + 4, 4) != "moov" || !movieSize || *movieSize > maxBoxBytes)
            return startPipeline();
        readThen(movieAt, *movieSize, [this](const QByteArray &movie) {
            const auto tracks = tracksWithoutLength(movie);
            if (!tracks || clipSize_ < 16)
                return startPipeline();
            readThen(clipSize_ - 16, 16, [this, tracks = *tracks](const QByteArray &last) {
                const std::optional<qint64> size = indexSize(last);
                if (!size || *size > std::min(maxBoxBytes, clipSize_))
                    return startPipeline();
                readThen(clipSize_ - *size, *size, [this, tracks](const QByteArray &index) {
                    const std::optional<qint64> at = lastFragment(index);
                    if (!at || *at >= clipSize_)
                        return startPipeline();
                    readThen(*at, 16, [this, tracks, at = *at](const QByteArray &header) {
                        const std::optional<qint64> size = boxSize(header);
                        if (!size || *size > maxBoxBytes)
                            return startPipeline();
                        readThen(at, *size, [this, tracks](const QByteArray &fragment) {
                            learntWholeLength(endMillis(fragment, tracks));
                        });
                    });
                });
            });
        });
    }

    /// A Matroska clip's last cluster, which a recorder may write without its size, is found by reading back from
    /// the clip's end, each read reaching twice as far back as the one before, up to `matroskaTailBytes`: so what is
    /// read is at most twice what the last cluster takes. `last` holds what has been read so far.
    void readMatroskaTail(const Matroska::Segment &segment, const QByteArray &last)
    {
        const qint64 reach =
            std::min({clipSize_, matroskaTailBytes, last.isEmpty() ? matroskaFirstTailBytes : qint64(last.size()) * 2});
        if (reach <= last.size())
            return startPipeline();
        readThen(clipSize_ - reach, reach - last.size(), [this, segment, last, reach](const QByteArray &bytes) {
            if (bytes.size() != reach - last.size())
                return startPipeline();
            const QByteArray read = bytes + last;
            if (const std::optional<Matroska::End> end = Matroska::endOf(read, segment)) {
                soundAloneFrom_ = end->soundAloneFromMillis.value_or(-1);
                return learntWholeLength(end->millis);
            }
            readMatroskaTail(segment, read);
        });
    }

    /// Makes `work` on the engine's own thread, then `done` with what it gave on the main thread, unless the engine
    /// has gone meanwhile.
    void call(std::function<bool()> work, std::function<void(bool)> done)
    {
        ++callsMaking_;
        calls_.post([this, work = std::move(work), done = std::move(done)] {
            const bool outcome = work();
            const std::lock_guard lock(mutex_);
            if (!closing_)
                QMetaObject::invokeMethod(&receiver_, FreedAnywhere([this, done, outcome] {
                    --callsMaking_;
                    done(outcome);
                    seekWhenTaken();
                }),
                                          Qt::QueuedConnection);
        });
    }

    void changeState(GstState state)
    {
        if (!sniffed_)
            return void(wantedState_ = state);
        call([pipeline = pipeline_,
              state] { return gst_element_set_state(pipeline, state) != GST_STATE_CHANGE_FAILURE; },
             [](bool) {});
    }

    /// A flush leaves what was pushed in the source element's queue, and the element would hand it over as the bytes
    /// at the offset that it is asked for next: a short read, which ends the clip. So a seek waits until the element
    /// has taken what it was given; it soon does, since bytes are pushed only while it waits for them. Until the
    /// pipeline has first settled with its first picture, it refuses a seek, which then waits for that however long
    /// it takes. A seek also waits while the pipeline settles from the last seek or from a pause or play: one in that
    /// moment, just after the picture showed, now and then left a paused pipeline without one for ever; so does one
    /// behind a state change or a seek that is still being made. A seek that the pipeline refuses after all ends the
    /// video as broken.
    void seekWhenTaken()
    {
        if (!wantedSeek_ || callsMaking_ > 0)
            return;
        GstState state = GST_STATE_VOID_PENDING;
        const GstStateChangeReturn settled = gst_element_get_state(pipeline_, &state, nullptr, 0);
        if (settled != GST_STATE_CHANGE_FAILURE && state < GST_STATE_PAUSED)
            return;
        GstAppSrc *source = nullptr;
        {
            const std::lock_guard lock(mutex_);
            source = appSource_;
        }
        if (((source && gst_app_src_get_current_level_bytes(source) > 0) || settled == GST_STATE_CHANGE_ASYNC) &&
            ++seekWaits_ < maxSeekWaits)
            return seekTimer_.start(1);
        seekWaits_ = 0;
        // There may be no picture at the end itself, nor just before it where the clip's length was rounded: the
        // last one lasts from a frame before the end, so the middle of that frame is where a seek to the end goes. A
        // place beyond the end lies in a clip whose length the pipeline only estimates, and is sought as it is.
        gint64 target = wantedSeek_->position * GST_MSECOND, end = 0;
        if (pipelineDuration(end) && end > 0 && target <= end) {
            gint64 lastFrom = end - std::max<gint64>(frameNanos_.load() / 2, 1);
            // A Matroska demuxer without an index starts a seek at the cluster before the place, and one of sound
            // alone after the last picture holds none to show: a seek to the end stops short of it.
            if (soundAloneFrom_ > 0 && soundAloneFrom_ <= G_MAXINT64 / GST_MSECOND)
                lastFrom = std::min<gint64>(lastFrom, (soundAloneFrom_ - 1) * GST_MSECOND);
            holdsPosition_ = target > lastFrom;
            target = std::min(target, lastFrom);
        }
        target += clipStart_;
        // Every seek reads from the key frame before, and for an exact one the decoder drops the pictures up to the
        // place; one to a key frame hands the decoder that key frame alone (`handsOverTheKeyFrame`).
        landsOnKeyFrame_ = wantedSeek_->how == Seek::ToKeyFrame;
        wantedSeek_.reset();
        seeking_ = true;
        {
            const std::lock_guard lock(mutex_);
            holdsBytes_ = true;
        }
        call([pipeline = pipeline_, flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
              target] { return gst_element_seek_simple(pipeline, GST_FORMAT_TIME, flags, target); },
             [this](bool taken) {
                 seeking_ = false;
                 seekRefused_ = seekRefused_ || !taken;
                 // A seek that flushed nothing leaves the source element waiting for what was held back.
                 bool fetchAgain = false;
                 {
                     const std::lock_guard lock(mutex_);
                     fetchAgain = std::exchange(heldBack_, false) && holdsBytes_;
                     holdsBytes_ = false;
                 }
                 if (fetchAgain)
                     fetch();
             });
    }

    /// On the thread that posts a message, before it reaches the bus. A seek that waits for the first picture is
    /// made once the pipeline has settled with it.
    static GstBusSyncReply posted(GstBus *, GstMessage *message, gpointer self)
    {
        auto *engine = static_cast<StreamingVideoEngine *>(self);
        const GstMessageType type = GST_MESSAGE_TYPE(message);
        if ((type == GST_MESSAGE_ASYNC_DONE || type == GST_MESSAGE_STATE_CHANGED) &&
            GST_MESSAGE_SRC(message) == GST_OBJECT(engine->pipeline_)) {
            const std::lock_guard lock(engine->mutex_);
            if (!engine->closing_)
                QMetaObject::invokeMethod(&engine->receiver_, FreedAnywhere([engine] { engine->seekWhenTaken(); }),
                                          Qt::QueuedConnection);
        }
        return GST_BUS_PASS;
    }

    /// On the thread that flushes. What was asked for before a flush is not wanted after it.
    static GstPadProbeReturn flushed(GstPad *, GstPadProbeInfo *info, gpointer self)
    {
        if (GST_EVENT_TYPE(GST_PAD_PROBE_INFO_EVENT(info)) == GST_EVENT_FLUSH_START)
            static_cast<StreamingVideoEngine *>(self)->forgetWants();
        return GST_PAD_PROBE_OK;
    }

    /// The caps of the containers that the engine tells by their first bytes: with them, the pipeline reads nothing
    /// else to tell the clip's type. Elsewhere it reads far and wide, the end and the middle too, and reads such as a
    /// hundred and twenty-eight kilobytes from the start for a type that it rules out only then, which each wait for
    /// their bytes over a slow link before the first picture can show.
    static QByteArray containerOf(const QByteArray &start)
    {
        if (start.size() >= 8 && start.sliced(4, 4) == "ftyp")
            return "video/quicktime";
        if (start.startsWith("\x1A\x45\xDF\xA3"))
            return start.first(std::min<qsizetype>(start.size(), 64)).contains("webm") ? "video/webm"
                                                                                       : "video/x-matroska";
        return {};
    }

    /// On the thread that plugs the element in, before it starts.
    static void elementAdded(GstBin *, GstBin *, GstElement *element, gpointer self)
    {
        auto *engine = static_cast<StreamingVideoEngine *>(self);
        GstElementFactory *factory = gst_element_get_factory(element);
        if (!factory)
            return;
        const std::string_view name = GST_OBJECT_NAME(factory);
        if (name == "typefind" && !engine->container_.isEmpty()) {
            GstCaps *caps = gst_caps_from_string(engine->container_.constData());
            g_object_set(element, "force-caps", caps, nullptr);
            gst_caps_unref(caps);
        }
        if (name == "matroskademux") {
            guint backtrack = 0;
            g_object_get(element, "max-backtrack-distance", &backtrack, nullptr);
            g_object_set(element, "max-backtrack-distance", 0U, nullptr);
            g_signal_connect(element, "pad-added", G_CALLBACK(&StreamingVideoEngine::demuxerPadAdded),
                             GUINT_TO_POINTER(backtrack));
        }
        const gchar *klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
        if (klass && std::string_view(klass).find("Decoder/Video") != std::string_view::npos) {
            GstPad *pad = gst_element_get_static_pad(element, "sink");
            if (g_object_class_find_property(G_OBJECT_GET_CLASS(element), "thread-type"))
                gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, &StreamingVideoEngine::decoderCaps, self,
                                  nullptr);
            gst_pad_add_probe(pad,
                              GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                              GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                              &StreamingVideoEngine::handsOverTheKeyFrame, self, nullptr);
            gst_object_unref(pad);
        }
    }

    /// A Matroska clip that tells no length, as a recorder writes it, is measured by the time of its last cluster
    /// before it plays. To find it the demuxer reads back from the end, and by default on for half a minute's worth of
    /// clusters, until one starts with a key frame: which a seek needs, but not the length. Over a slow link that is
    /// a minute's wait for the first picture, or several where a browser's recorder writes few key frames. So the
    /// demuxer reads back no further until it hands out its first frame, and as far as ever for every seek.
    static void demuxerPadAdded(GstElement *, GstPad *pad, gpointer backtrack)
    {
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &StreamingVideoEngine::demuxerStarted, backtrack, nullptr);
    }

    /// On the demuxer's streaming thread, which is the one that measures the clip.
    static GstPadProbeReturn demuxerStarted(GstPad *pad, GstPadProbeInfo *, gpointer backtrack)
    {
        if (GstElement *demuxer = gst_pad_get_parent_element(pad)) {
            g_object_set(demuxer, "max-backtrack-distance", GPOINTER_TO_UINT(backtrack), nullptr);
            gst_object_unref(demuxer);
        }
        return GST_PAD_PROBE_REMOVE;
    }

    /// On the streaming thread, before the decoder takes its stream's caps. Decoding a frame on each of many threads
    /// holds every picture back until as many frames have come, the first too, which a slow link brings seconds
    /// later; over a fast one they come at once, and the threads decode the frames that a seek passes over the
    /// sooner. Threads that share the slices of one frame hold nothing back, but a stream of one slice a frame then
    /// decodes on one thread; which keeps up, at several times their rate, with pictures up to full HD at thirty a
    /// second. So over a slow link such pictures decode so; larger ones, and those over a fast link, keep a thread a
    /// frame.
    static GstPadProbeReturn decoderCaps(GstPad *pad, GstPadProbeInfo *info, gpointer self)
    {
        GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
            return GST_PAD_PROBE_OK;
        GstCaps *caps = nullptr;
        gst_event_parse_caps(event, &caps);
        const GstStructure *format = gst_caps_get_structure(caps, 0);
        int width = 0, height = 0, frames = 0, seconds = 1;
        gst_structure_get_int(format, "width", &width);
        gst_structure_get_int(format, "height", &height);
        if (!gst_structure_get_fraction(format, "framerate", &frames, &seconds) || frames <= 0 || seconds <= 0)
            frames = 30, seconds = 1;
        constexpr double oneThreadPixels = 1920.0 * 1088 * 30;
        const bool oneThreadKeepsUp = double(width) * height * frames / seconds <= oneThreadPixels;
        // Two megabytes a second bring the frames that many threads hold back within a fraction of a second, even at
        // the bit rates of full HD.
        constexpr double fastLinkBytesPerSecond = 2e6;
        const double link = static_cast<StreamingVideoEngine *>(self)->linkBytesPerSecond_;
        const bool slowLink = link > 0 && link < fastLinkBytesPerSecond;
        if (GstElement *decoder = gst_pad_get_parent_element(pad)) {
            // The flags of libav's decoders: 2 shares the slices of a frame out.
            if (oneThreadKeepsUp && slowLink)
                g_object_set(decoder, "thread-type", 2, nullptr);
            gst_object_unref(decoder);
        }
        return GST_PAD_PROBE_REMOVE;
    }

    /// On the streaming thread, before the decoder. A demuxer's own seek to a key frame is not to be trusted where the
    /// clip has no index of them: the MPEG-TS demuxer starts where it guesses the place, between key frames, whose
    /// pictures show grey and smeared, and the Matroska one, in a clip whose clusters do not start on key frames, from
    /// the clip's start. So a seek to a key frame is made as an exact one, which each demuxer starts from a key frame
    /// before the place; what comes from the last key frame before the place is held back, since every picture after
    /// it may be drawn from those before, and handed to the decoder, in its order, with a segment moved back to the
    /// key frame, once the place has been passed. A run too long to hold is cut to its key frame, and the pictures
    /// drawn from what was cut are passed over up to the next key frame.
    static GstPadProbeReturn handsOverTheKeyFrame(GstPad *pad, GstPadProbeInfo *info, gpointer self)
    {
        auto *engine = static_cast<StreamingVideoEngine *>(self);
        KeyFrameLanding &landing = engine->keyFrameLanding_;
        if (landing.handingOver)
            return GST_PAD_PROBE_OK;
        if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) {
            GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
            const bool key = !GST_BUFFER_FLAG_IS_SET(buffer, GST_BUFFER_FLAG_DELTA_UNIT);
            if (landing.skipsToKeyFrame) {
                if (!key)
                    return GST_PAD_PROBE_DROP;
                landing.skipsToKeyFrame = false;
            }
            if (!landing.active || !landing.segment)
                return GST_PAD_PROBE_OK;
            const GstSegment *segment = nullptr;
            gst_event_parse_segment(landing.segment, &segment);
            const GstClockTime time = GST_BUFFER_PTS_IS_VALID(buffer) ? GST_BUFFER_PTS(buffer) : GST_BUFFER_DTS(buffer);
            if (!GST_CLOCK_TIME_IS_VALID(time) || time <= segment->start) {
                landing.hold(gst_buffer_ref(buffer), key);
                return GST_PAD_PROBE_DROP;
            }
            handOver(pad, landing);
            if (landing.skipsToKeyFrame && !key)
                return GST_PAD_PROBE_DROP;
            landing.skipsToKeyFrame = false;
            return GST_PAD_PROBE_OK;
        }
        GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
        switch (GST_EVENT_TYPE(event)) {
        case GST_EVENT_FLUSH_STOP:
            landing.forget();
            landing.active = engine->landsOnKeyFrame_.exchange(false);
            return GST_PAD_PROBE_OK;
        case GST_EVENT_SEGMENT:
            if (!landing.active || landing.segment)
                return GST_PAD_PROBE_OK;
            landing.segment = gst_event_ref(event);
            return GST_PAD_PROBE_OK;
        case GST_EVENT_EOS:
            if (landing.active)
                handOver(pad, landing);
            return GST_PAD_PROBE_OK;
        default:
            return GST_PAD_PROBE_OK;
        }
    }

    /// What a seek to a key frame holds back from the decoder until the place has been passed.
    struct KeyFrameLanding {
        /// What a run from a key frame may hold: a few seconds of a clip of high quality.
        static constexpr gsize maxHeldBytes = 8 * 1024 * 1024;

        bool active = false;
        /// While the probe itself hands it over.
        bool handingOver = false;
        /// Once a run was cut: the pictures up to the next key frame lack what they are drawn from.
        bool skipsToKeyFrame = false;
        GstEvent *segment = nullptr;
        /// The last key frame before the place and what has come after it, in the order that it came.
        std::vector<GstBuffer *> run;
        gsize runBytes = 0;
        bool cut = false;

        /// Takes `buffer` into the run, or starts a run with it where it is a key frame; a picture before the first key
        /// frame goes.
        void hold(GstBuffer *buffer, bool key)
        {
            if (key)
                dropRun();
            if (run.empty() && !key)
                return gst_buffer_unref(buffer);
            if (!run.empty() && runBytes + gst_buffer_get_size(buffer) > maxHeldBytes) {
                cut = true;
                return gst_buffer_unref(buffer);
            }
            if (cut)
                return gst_buffer_unref(buffer);
            runBytes += gst_buffer_get_size(buffer);
            run.push_back(buffer);
        }
        void dropRun()
        {
            for (GstBuffer *buffer : std::exchange(run, {}))
                gst_buffer_unref(buffer);
            runBytes = 0;
            cut = false;
        }
        void forget()
        {
            active = false;
            skipsToKeyFrame = false;
            if (segment)
                gst_event_unref(std::exchange(segment, nullptr));
            dropRun();
        }
    };

    /// Hands the decoder the segment again, from the key frame held back, and the run from it; nothing where there was
    /// none.
    static void handOver(GstPad *pad, KeyFrameLanding &landing)
    {
        landing.active = false;
        if (!landing.segment || landing.run.empty())
            return landing.forget();
        GstSegment segment;
        const GstSegment *asked = nullptr;
        gst_event_parse_segment(landing.segment, &asked);
        gst_segment_copy_into(asked, &segment);
        GstBuffer *keyFrame = landing.run.front();
        const GstClockTime keyTime =
            GST_BUFFER_PTS_IS_VALID(keyFrame) ? GST_BUFFER_PTS(keyFrame) : GST_BUFFER_DTS(keyFrame);
        if (GST_CLOCK_TIME_IS_VALID(keyTime) && keyTime < segment.start) {
            const guint64 back = segment.start - keyTime;
            segment.time = segment.time > back ? segment.time - back : 0;
            segment.start = segment.position = keyTime;
        }
        GstEvent *moved = gst_event_new_segment(&segment);
        gst_event_set_seqnum(moved, gst_event_get_seqnum(landing.segment));
        gst_event_unref(std::exchange(landing.segment, nullptr));
        const bool cut = landing.cut;
        std::vector<GstBuffer *> run = std::exchange(landing.run, {});
        landing.dropRun();
        landing.handingOver = true;
        gst_pad_send_event(pad, moved);
        for (GstBuffer *buffer : run)
            gst_pad_chain(pad, buffer);
        landing.handingOver = false;
        landing.skipsToKeyFrame = cut;
    }

    /// On the streaming thread, in order with the pictures. A clip recorded on a phone held upright stores its
    /// pictures on their side and says how to turn them; a stream's own word holds over the whole clip's, and a new
    /// stream starts without one. Its first segment tells where the pipeline's clock stands at its start.
    static GstPadProbeReturn tagged(GstPad *, GstPadProbeInfo *info, gpointer self)
    {
        auto *engine = static_cast<StreamingVideoEngine *>(self);
        GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
        GstVideoOrientationMethod method = GST_VIDEO_ORIENTATION_IDENTITY;
        if (GST_EVENT_TYPE(event) == GST_EVENT_STREAM_START) {
            engine->streamTurn_ = noTurn;
            engine->clipStartKnown_ = false;
        } else if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT && !engine->clipStartKnown_) {
            const GstSegment *segment = nullptr;
            gst_event_parse_segment(event, &segment);
            if (segment->format == GST_FORMAT_TIME) {
                engine->clipStart_ = gint64(segment->time);
                engine->clipStartKnown_ = true;
            }
        } else if (GST_EVENT_TYPE(event) == GST_EVENT_TAG) {
            GstTagList *tags = nullptr;
            gst_event_parse_tag(event, &tags);
            if (gst_video_orientation_from_tag(tags, &method)) {
                std::atomic<int> &turn =
                    gst_tag_list_get_scope(tags) == GST_TAG_SCOPE_STREAM ? engine->streamTurn_ : engine->clipTurn_;
                turn = method;
            }
        }
        return GST_PAD_PROBE_OK;
    }

    static void sourceSetup(GstElement *, GstElement *element, gpointer self)
    {
        auto *engine = static_cast<StreamingVideoEngine *>(self);
        {
            const std::lock_guard lock(engine->mutex_);
            engine->appSource_ = GST_APP_SRC(element);
        }
        GstPad *pad = gst_element_get_static_pad(element, "src");
        gst_pad_add_probe(pad, GstPadProbeType(GST_PAD_PROBE_TYPE_EVENT_FLUSH | GST_PAD_PROBE_TYPE_EVENT_UPSTREAM),
                          &StreamingVideoEngine::flushed, self, nullptr);
        gst_object_unref(pad);
        g_object_set(element, "stream-type", GST_APP_STREAM_TYPE_RANDOM_ACCESS, "format", GST_FORMAT_BYTES, "size",
                     gint64(engine->clipSize_), nullptr);
        GstAppSrcCallbacks callbacks{};
        callbacks.need_data = &StreamingVideoEngine::needData;
        callbacks.seek_data = &StreamingVideoEngine::seekData;
        gst_app_src_set_callbacks(engine->appSource_, &callbacks, self, nullptr);
    }

    /// On a thread of the pipeline.
    static void needData(GstAppSrc *, guint length, gpointer self)
    {
        auto *engine = static_cast<StreamingVideoEngine *>(self);
        {
            const std::lock_guard lock(engine->mutex_);
            if (engine->closing_)
                return;
            engine->want_ = {engine->serial_, engine->nextOffset_, qint64(length)};
        }
        // Qt's queue is not instrumented, so the call's own storage tells ThreadSanitizer of the hand-over.
        QMetaObject::invokeMethod(&engine->receiver_, FreedAnywhere([engine] { engine->fetch(); }),
                                  Qt::QueuedConnection);
    }

    /// On a thread of the pipeline.
    static gboolean seekData(GstAppSrc *, guint64 offset, gpointer self)
    {
        auto *engine = static_cast<StreamingVideoEngine *>(self);
        const std::lock_guard lock(engine->mutex_);
        engine->nextOffset_ = qint64(offset);
        ++engine->serial_;
        return TRUE;
    }

    /// On a thread of the pipeline. A paused video prerolls a picture without playing it, as where a seek lands.
    static GstFlowReturn newPreroll(GstAppSink *sink, gpointer self)
    {
        return show(gst_app_sink_pull_preroll(sink), self);
    }

    static GstFlowReturn newSample(GstAppSink *sink, gpointer self)
    {
        return show(gst_app_sink_pull_sample(sink), self);
    }

    /// On a thread of the pipeline. Only the latest picture waits for the main thread.
    static GstFlowReturn show(GstSample *sample, gpointer self)
    {
        auto *engine = static_cast<StreamingVideoEngine *>(self);
        if (!sample)
            return GST_FLOW_OK;
        const GstStructure *format = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
        int width = 0, height = 0;
        gst_structure_get_int(format, "width", &width);
        gst_structure_get_int(format, "height", &height);
        GstMapInfo map;
        QImage frame;
        if (width > 0 && height > 0 && gst_buffer_map(gst_sample_get_buffer(sample), &map, GST_MAP_READ)) {
            if (map.size >= gsize(width) * gsize(height) * 4)
                frame = engine->upright(QImage(map.data, width, height, width * 4, QImage::Format_RGB32));
            gst_buffer_unmap(gst_sample_get_buffer(sample), &map);
        }
        if (const GstClockTime length = GST_BUFFER_DURATION(gst_sample_get_buffer(sample));
            GST_CLOCK_TIME_IS_VALID(length) && length > 0)
            engine->frameNanos_ = gint64(length);
        gst_sample_unref(sample);
        bool posted = false;
        {
            const std::lock_guard lock(engine->mutex_);
            posted = !engine->frame_.isNull();
            engine->frame_ = frame;
        }
        if (!posted)
            QMetaObject::invokeMethod(&engine->receiver_, FreedAnywhere([engine] { engine->showFrame(); }),
                                      Qt::QueuedConnection);
        return GST_FLOW_OK;
    }

    /// A picture of its own, turned as the clip says; in the same pass as the copy that it needs anyway.
    QImage upright(const QImage &stored) const
    {
        const int stream = streamTurn_;
        switch (stream == noTurn ? clipTurn_.load() : stream) {
        case GST_VIDEO_ORIENTATION_90R:
            return stored.transformed(QTransform().rotate(90));
        case GST_VIDEO_ORIENTATION_180:
            return stored.mirrored(true, true);
        case GST_VIDEO_ORIENTATION_90L:
            return stored.transformed(QTransform().rotate(270));
        case GST_VIDEO_ORIENTATION_HORIZ:
            return stored.mirrored(true, false);
        case GST_VIDEO_ORIENTATION_VERT:
            return stored.mirrored(false, true);
        // Across the diagonal from the top left, and across the other.
        case GST_VIDEO_ORIENTATION_UL_LR:
            return stored.transformed(QTransform().rotate(90)).mirrored(true, false);
        case GST_VIDEO_ORIENTATION_UR_LL:
            return stored.transformed(QTransform().rotate(90)).mirrored(false, true);
        default:
            return stored.copy();
        }
    }

    void forgetWants()
    {
        const std::lock_guard lock(mutex_);
        ++serial_;
        holdsBytes_ = false;
    }

    void fetch()
    {
        Want want;
        {
            const std::lock_guard lock(mutex_);
            if (want_.serial != serial_)
                return;
            want = want_;
        }
        source_->read(want.offset, want.length, [receiver = QPointer(&receiver_), this, want](const QByteArray &bytes) {
            if (receiver)
                push(want, bytes);
        });
    }

    void push(const Want &want, const QByteArray &bytes)
    {
        {
            // Not held while the source element is called: it calls `seekData` under a lock of its own.
            const std::lock_guard lock(mutex_);
            if (closing_ || want.serial != serial_ || want.offset != nextOffset_ || !appSource_)
                return;
            if (holdsBytes_)
                return void(heldBack_ = true);
            nextOffset_ += bytes.size();
        }
        if (bytes.isEmpty())
            return void(gst_app_src_end_of_stream(appSource_));
        GstBuffer *buffer = gst_buffer_new_memdup(bytes.constData(), gsize(bytes.size()));
        GST_BUFFER_OFFSET(buffer) = guint64(want.offset);
        gst_app_src_push_buffer(appSource_, buffer);
    }

    void showFrame()
    {
        QImage frame;
        {
            const std::lock_guard lock(mutex_);
            std::swap(frame, frame_);
        }
        if (!frame.isNull())
            delegate_.frameArrived(frame);
    }

    /// Decodebin drops the errors that an element posts while it plugs it in, holding its state, so as to try the
    /// next one if it fails; but a demuxer that it has just set going may fail before decodebin is done, and the clip
    /// would wait for ever. Such an error stands once its element is still in the pipeline and its state is let go,
    /// so it was kept; one whose element was taken out again was a try that failed.
    bool anErrorStands()
    {
        std::vector<GstElement *> failed;
        {
            const std::lock_guard lock(mutex_);
            failed.swap(failedElements_);
        }
        bool stands = false;
        std::vector<GstElement *> undecided;
        for (GstElement *element : failed) {
            const bool kept = gst_object_has_as_ancestor(GST_OBJECT(element), GST_OBJECT(pipeline_));
            if (kept && gst_element_is_locked_state(element)) {
                undecided.push_back(element);
                continue;
            }
            stands = stands || kept;
            gst_object_unref(element);
        }
        const std::lock_guard lock(mutex_);
        failedElements_.insert(failedElements_.end(), undecided.begin(), undecided.end());
        return stands;
    }

    void pollBus()
    {
        linkBytesPerSecond_ = source_->bytesPerSecond();
        GstBus *bus = gst_element_get_bus(pipeline_);
        while (GstMessage *message = gst_bus_pop(bus)) {
            const GstMessageType type = GST_MESSAGE_TYPE(message);
            gst_message_unref(message);
            if (type == GST_MESSAGE_EOS && repeats_) {
                seek(0, Seek::ToKeyFrame);
            } else if (type == GST_MESSAGE_EOS || type == GST_MESSAGE_ERROR) {
                gst_object_unref(bus);
                seekRefused_ = false;
                // The delegate may delete this engine.
                return delegate_.finished(type == GST_MESSAGE_ERROR);
            }
        }
        gst_object_unref(bus);
        if (anErrorStands() || std::exchange(seekRefused_, false))
            return delegate_.finished(true);
        // Where the pipeline settled without a message of it.
        if (!seekTimer_.isActive())
            seekWhenTaken();
        // The length too, which the pipeline learns as it reads on where the clip does not tell it, paused as well.
        if (const qint64 now = position(), length = duration(); now != shownPosition_ || length != shownDuration_) {
            shownPosition_ = now;
            shownDuration_ = length;
            delegate_.stateChanged();
        }
    }

    VideoSource *source_;
    bool repeats_;
    Delegate delegate_;
    GstElement *pipeline_ = nullptr;
    GstAppSrc *appSource_ = nullptr;
    bool playing_ = false;
    qint64 shownPosition_ = -1, shownDuration_ = 0;
    mutable qint64 knownPosition_ = 0;
    QTimer poll_;
    /// About a second and a half at most, after which the seek goes ahead.
    static constexpr int maxSeekWaits = 1500;
    QTimer seekTimer_;
    struct WantedSeek {
        qint64 position;
        Seek how;
    };
    /// The seek that waits to be made.
    std::optional<WantedSeek> wantedSeek_;
    int seekWaits_ = 0;
    /// What of the clip's start tells its container, which is then given to the pipeline; the state that the pipeline
    /// is to take once it is known.
    static constexpr qint64 sniffedBytes = 64;
    bool sniffed_ = false;
    QByteArray container_;
    /// The clip's size as the source told it then, -1 where it did not know. Read on the engine's own thread, by a
    /// state change that is only asked for after it.
    qint64 clipSize_ = -1;
    std::optional<GstState> wantedState_;
    /// The boxes that the engine reads to learn the clip's length are far smaller than this in any real clip.
    static constexpr qint64 maxBoxBytes = 1024 * 1024;
    /// Where a Matroska clip's header, its segment's info and its tracks lie, ahead of its first cluster.
    static constexpr qint64 matroskaStartBytes = 64 * 1024;
    /// How far a Matroska clip is read back from its end for its last cluster: first as far as a short read aside,
    /// then at most as far as the clip's source keeps ahead of a read, which a recorder's cluster of a few seconds
    /// fits in.
    static constexpr qint64 matroskaFirstTailBytes = 32 * 1024, matroskaTailBytes = 4 * 1024 * 1024;
    /// The clip's whole length as it tells it itself, in milliseconds; 0 where it did not.
    qint64 wholeLength_ = 0;
    /// Where the clusters of sound alone start that follow a Matroska clip's last picture; -1 where none do.
    qint64 soundAloneFrom_ = -1;
    /// How fast the clip's bytes come, as the source last told; 0 while it does not know.
    std::atomic<double> linkBytesPerSecond_ = 0;
    /// Whether a seek is being made on the engine's own thread, and how many calls are, that one included.
    bool seeking_ = false;
    int callsMaking_ = 0;
    bool seekRefused_ = false;
    /// Whether the position stays where the last seek was asked, since it went to the end.
    mutable bool holdsPosition_ = false;
    /// How long a picture lasts, as the last one to show said; 0 while none has.
    std::atomic<gint64> frameNanos_ = 0;
    /// How the pictures are turned upright, as a `GstVideoOrientationMethod`: as the stream says, or where it says
    /// nothing, as the whole clip does.
    static constexpr int noTurn = -1;
    std::atomic<int> streamTurn_ = noTurn;
    std::atomic<int> clipTurn_ = GST_VIDEO_ORIENTATION_IDENTITY;
    /// Where the pipeline's clock stands at the clip's start, as the stream's first segment said: an MPEG-TS clip
    /// starts where the recorder's clock stood, or after the muxer's delay, and its demuxer takes a seek's place, and
    /// tells where it stands, on that clock.
    std::atomic<gint64> clipStart_ = 0;
    std::atomic<bool> clipStartKnown_ = false;
    /// Whether the seek being made lands on a key frame; what the decoder's probe holds back for it, on the streaming
    /// thread alone.
    std::atomic<bool> landsOnKeyFrame_ = false;
    KeyFrameLanding keyFrameLanding_;

    std::mutex mutex_;
    bool closing_ = false;
    quint64 serial_ = 0;
    qint64 nextOffset_ = 0;
    Want want_;
    /// From the moment a seek is sent until its flush begins, the source element may hand over nothing of what was
    /// asked before it: a flush leaves what was pushed in its queue. What came meanwhile was held back.
    bool holdsBytes_ = false, heldBack_ = false;
    QImage frame_;
    /// The elements that posted an error while they were being plugged in.
    std::vector<GstElement *> failedElements_;
    /// Goes first, so that what the pipeline's threads queued reaches nobody.
    QObject receiver_;
    /// Stopped before the pipeline goes.
    CallThread calls_;
};

void errorPosted(GstTracer *, guint64, GstElement *element, GstMessage *message)
{
    // A bin that passes an error on posts it again as its own.
    if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_ERROR || GST_MESSAGE_SRC(message) != GST_OBJECT(element))
        return;
    const std::lock_guard lock(enginesMutex);
    for (StreamingVideoEngine *engine : engines)
        engine->noteError(element);
}

} // namespace

extern "C" Q_DECL_EXPORT VideoEngine *norvedCreateVideoEngine(VideoSource *source, bool repeats,
                                                              const VideoEngine::Delegate &delegate)
{
    return new StreamingVideoEngine(source, repeats, delegate);
}
