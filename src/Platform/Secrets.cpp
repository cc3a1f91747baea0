/*
 * Keeps named strings in one JSON object and stores that object whole after each change, in the
 * desktop's keyring or in a sealed file with its seed beside it. Construction reads the sealed
 * file; `useKeyring` may then replace the values with the keyring's and decides where later
 * changes go. Keyring writes run one at a time, and changes made during one are written when it
 * ends. If such a write fails, the sealed file takes over. Waiting is done in nested event loops,
 * so other events are handled meanwhile.
 */
#include "Platform/Secrets.h"

#include "Platform/AppName.h"
#include "Platform/Files.h"
#include "Platform/Log.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QSysInfo>
#include <QTimer>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <qt6keychain/keychain.h>

namespace {

const QString sealedFile = QStringLiteral("/secrets.sealed");
const QString keyFile = QStringLiteral("/secrets.key");
// Present while the keyring holds the values, so that a first run need not wait for it.
const QString keyringMarker = QStringLiteral("/secrets.in-keyring");
// In bytes. The sealed file holds the nonce, the tag and then the encrypted JSON, which therefore
// starts at byte 12 + 16 = 28.
constexpr int keySize = 32, nonceSize = 12, tagSize = 16;
// Long enough to unlock a keyring by hand.
constexpr int readPatienceMillis = 60'000;
constexpr int writePatienceMillis = 5'000;

uchar *bytesOf(QByteArray &bytes)
{
    return reinterpret_cast<uchar *>(bytes.data());
}

// None when the generator fails, so that the zeros of the fresh buffer are not taken for random
// bytes.
std::optional<QByteArray> randomBytes(int size)
{
    QByteArray bytes(size, 0);
    return RAND_bytes(bytesOf(bytes), size) == 1 ? std::optional(bytes) : std::nullopt;
}

/// AES-256-GCM. Sealing fills `tag`; opening checks it. The machine's id goes into the key, so that a copy of the
/// data directory does not open elsewhere.
std::optional<QByteArray> crypt(bool seal, const QByteArray &seed, QByteArray nonce, QByteArray input, QByteArray &tag)
{
    QByteArray key = QCryptographicHash::hash(seed + QSysInfo::machineUniqueId(), QCryptographicHash::Sha256);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX *cipher = context.get();
    // GCM does not pad, so the output is exactly as long as the input.
    QByteArray output(input.size(), 0);
    int size = 0;
    // The order matters. Opening must set the tag before the final step, which compares it;
    // sealing can fetch it only afterwards. Output from a failed opening is dropped, so altered
    // data never reaches the caller.
    const bool ok = EVP_CipherInit_ex(cipher, EVP_aes_256_gcm(), nullptr, bytesOf(key), bytesOf(nonce), seal) &&
                    EVP_CipherUpdate(cipher, bytesOf(output), &size, bytesOf(input), int(input.size())) &&
                    (seal || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, tagSize, tag.data())) &&
                    EVP_CipherFinal_ex(cipher, bytesOf(output) + size, &size) &&
                    (!seal || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, tagSize, tag.data()));
    return ok ? std::optional(output) : std::nullopt;
}

/// Without this test, asking for a keyring would try to start a session bus.
bool hasSessionBus()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") ||
           (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") &&
            QFile::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus"));
}

// True when the job finishes, false when the time runs out first; the job itself is not cancelled.
// User input is held back until the loop ends, so a click cannot start anything in between.
bool waitFor(QKeychain::Job *job, int millis)
{
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(millis, &loop, [&loop] { loop.exit(1); });
    return loop.exec(QEventLoop::ExcludeUserInputEvents) == 0;
}

} // namespace

Secrets::Secrets() : directory_(Root::dataDirectory())
{
    const auto sealed = Files::read(directory_ + sealedFile);
    if (!sealed)
        return;
    const auto seed = Files::read(directory_ + keyFile);
    std::optional<QByteArray> plain;
    // The length is tested first because slicing a shorter array would go out of range.
    if (seed && sealed->size() > nonceSize + tagSize) {
        QByteArray tag = sealed->sliced(nonceSize, tagSize);
        plain = crypt(false, *seed, sealed->first(nonceSize), sealed->sliced(nonceSize + tagSize), tag);
    }
    if (plain)
        adopt(*plain);
    else
        Log::write("Secrets", "cannot unseal " + directory_ + sealedFile + "; signing in again will replace it");
}

Secrets::~Secrets()
{
    // A write that ends may start another from its handler when values changed meanwhile, so the
    // pointer is tested again after each wait. If one takes more than 5 seconds, the values go to
    // the sealed file instead.
    while (writing_) {
        if (!waitFor(writing_, writePatienceMillis)) {
            saveToFile();
            break;
        }
    }
}

void Secrets::useKeyring()
{
    usesKeyring_ = hasSessionBus();
    if (!usesKeyring_ || !QFile::exists(directory_ + keyringMarker))
        return;
    // A job deletes itself when it finishes, which one that we stop waiting for may still do.
    auto *job = new QKeychain::ReadPasswordJob(AppName::technical);
    job->setKey(directory_);
    // Goes out of scope with this function and takes the connection along, so an answer that comes
    // after the wait cannot overwrite newer values.
    QObject waiting;
    connect(job, &QKeychain::Job::finished, &waiting, [this, job] {
        if (job->error() == QKeychain::NoError)
            adopt(job->textData().toUtf8());
        else
            Log::write("Secrets", "cannot read the keyring: " + job->errorString());
    });
    job->start();
    // Also true when the job ended with an error, so the next change still tries the keyring. Only
    // running out of time turns to the file.
    usesKeyring_ = waitFor(job, readPatienceMillis);
}

std::optional<QString> Secrets::value(const QString &key) const
{
    const QJsonValue found = values_.value(key);
    return found.isString() ? std::optional(found.toString()) : std::nullopt;
}

void Secrets::set(const QString &key, const QString &value)
{
    // Comes before the comparison, so an unchanged value is masked too; redirecting the log may
    // have made it forget that value.
    Log::addSecret(value);
    if (this->value(key) == value)
        return;
    values_.insert(key, value);
    save();
}

void Secrets::remove(const QString &key)
{
    // Removing a key that is not there causes no write.
    if (!values_.take(key).isUndefined())
        save();
}

// Replaces all values at once; JSON that cannot be parsed leaves none.
void Secrets::adopt(const QByteArray &json)
{
    values_ = QJsonDocument::fromJson(json).object();
    for (const QJsonValue secret : std::as_const(values_))
        Log::addSecret(secret.toString());
}

void Secrets::save()
{
    // A flag is enough, since each write carries the whole object: three changes during one write
    // lead to a single further write.
    if (writing_)
        changedWhileWriting_ = true;
    else if (usesKeyring_)
        saveToKeyring();
    else
        saveToFile();
}

void Secrets::saveToKeyring()
{
    auto *job = new QKeychain::WritePasswordJob(AppName::technical);
    job->setKey(directory_);
    job->setTextData(QString::fromUtf8(QJsonDocument(values_).toJson(QJsonDocument::Compact)));
    connect(job, &QKeychain::Job::finished, this, [this, job] {
        writing_ = nullptr;
        usesKeyring_ = job->error() == QKeychain::NoError;
        if (!usesKeyring_) {
            Log::write("Secrets", "no keyring answers (" + job->errorString() + "); using the sealed file");
        } else if (Files::write(directory_ + keyringMarker, {})) {
            // The sealed copy goes only once the marker is written. Without the marker the next
            // start would not ask the keyring, and would find no values.
            QFile::remove(directory_ + sealedFile);
            QFile::remove(directory_ + keyFile);
        }
        // The exchange stands first so that the flag is cleared in either case. After a failure
        // this save goes to the file.
        if (std::exchange(changedWhileWriting_, false) || !usesKeyring_)
            save();
    });
    writing_ = job;
    job->start();
}

// Removes the keyring marker only after the sealed file is written, so the next start reads these
// values and not an older keyring copy.
void Secrets::saveToFile()
{
    auto seed = Files::read(directory_ + keyFile);
    // A missing seed or one of the wrong length is replaced, and must be on disk before anything
    // is sealed with it, or the result could not be opened again.
    if (!seed || seed->size() != keySize) {
        seed = randomBytes(keySize);
        if (!seed || !Files::write(directory_ + keyFile, *seed))
            return;
    }
    // Fresh for every save, because GCM loses its protection when a nonce is used twice with the
    // same key.
    const auto nonce = randomBytes(nonceSize);
    QByteArray tag(tagSize, 0);
    const auto sealed = nonce ? crypt(true, *seed, *nonce, QJsonDocument(values_).toJson(), tag) : std::nullopt;
    if (!sealed)
        Log::write("Secrets", "cannot seal the values");
    else if (Files::write(directory_ + sealedFile, *nonce + tag + *sealed))
        QFile::remove(directory_ + keyringMarker);
}
