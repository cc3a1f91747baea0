#pragma once

#include "Platform/Root.h"

#include <QJsonObject>
#include <QObject>
#include <optional>

namespace QKeychain {
class Job;
}

/// Passwords and tokens. They go to the system keyring where that is allowed and one answers, and otherwise to a
/// sealed file in the data directory. Every value is masked in the log.
class Secrets : public QObject, public Shared<Secrets> {
public:
    Secrets();
    /// Waits for a keyring write that is still under way.
    ~Secrets() override;

    /// Allows the keyring, and waits for it when it holds the values.
    void useKeyring();

    std::optional<QString> value(const QString &key) const;
    void set(const QString &key, const QString &value);
    void remove(const QString &key);

private:
    void adopt(const QByteArray &json);
    void save();
    void saveToKeyring();
    void saveToFile();

    QString directory_;
    QJsonObject values_;
    bool usesKeyring_ = false;
    QKeychain::Job *writing_ = nullptr;
    bool changedWhileWriting_ = false;
};
