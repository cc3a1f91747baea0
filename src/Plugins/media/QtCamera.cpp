/*
 * Captures pictures from the default camera through Qt Multimedia as soon as it is constructed,
 * and hands valid frames to the delegate as images and errors as text.
 */
#include "Ui/CameraEngine.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

class QtCamera : public CameraEngine {
public:
    explicit QtCamera(const Delegate &delegate)
    {
        QObject::connect(&sink_, &QVideoSink::videoFrameChanged, &receiver_, [delegate](const QVideoFrame &frame) {
            if (frame.isValid())
                delegate.didCaptureFrame(frame.toImage());
        });
        QObject::connect(&camera_, &QCamera::errorOccurred, &receiver_,
                         [delegate](QCamera::Error, const QString &reason) { delegate.didFail(reason); });
        // This report comes from within the constructor, so the delegate hears it before the
        // creator has its pointer.
        if (camera_.cameraDevice().isNull()) {
            delegate.didFail("no camera");
            return;
        }
        session_.setCamera(&camera_);
        session_.setVideoSink(&sink_);
        camera_.start();
    }

private:
    // Destroyed in reverse order: the session goes before the sink and the camera that it was
    // given.
    QCamera camera_;
    QVideoSink sink_;
    QMediaCaptureSession session_;
    /// Destroyed first, so that nothing is reported while the rest shuts down.
    QObject receiver_;
};

} // namespace

extern "C" Q_DECL_EXPORT bool norvedHasCamera()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

extern "C" Q_DECL_EXPORT CameraEngine *norvedCreateCamera(const CameraEngine::Delegate *delegate)
{
    // The handlers keep copies of the delegate, so the caller's own, which must not be null, need
    // only outlast this call.
    return new QtCamera(*delegate);
}
