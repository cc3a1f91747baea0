#pragma once

#include <QLocalServer>
#include <functional>

/// Keeps one process on a data directory. Later ones hand it a text, through a socket in that directory which only
/// its owner can use.
class SingleInstance {
public:
    enum class Outcome { First, HandedOver, NoAnswer };

    explicit SingleInstance(const QString &directory);
    ~SingleInstance();

    /// Takes the directory until this object goes, or else gives `text` to the process that has it.
    Outcome claim(const QString &text);
    /// For the first process: from now on `received` gets the text of each later one.
    void listen(std::function<void(const QString &text)> received);

private:
    QString socketPath() const;

    int directory_;
    QLocalServer server_;
};
