/*
 * Keeps the live Root in one pointer, through which the static functions reach its directory and
 * its instances. None of them tests that pointer, so they may be called only while a Root exists.
 * A map finds instances by type, and a vector beside it remembers the order in which they were
 * made, for tearing down in reverse.
 */
#include "Platform/Root.h"

#include "Platform/Log.h"

#include <QDir>
#include <QFileInfo>

namespace {
Root *current = nullptr;
}

Root::Root(const QString &dataDirectory) : directory_(QDir(dataDirectory).absolutePath())
{
    Q_ASSERT(!current);
    current = this;
    if (!QDir().mkpath(directory_)) {
        Log::write("Root", "cannot create the data directory " + directory_);
        return;
    }
    const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // The mask only takes rights away: group and others lose theirs, but the owner gains none.
    QFile::setPermissions(directory_, QFile::permissions(directory_) & owner);
    if (!QFileInfo(directory_).isWritable())
        Log::write("Root", "the data directory " + directory_ + " is read-only; nothing will be saved");
}

Root::~Root()
{
    // Later instances may hold earlier ones, so they go first.
    while (!creationOrder_.empty()) {
        // The node keeps the instance alive to the end of this pass, when both containers have
        // already let it go. Its destructor can thus still reach the earlier instances.
        const auto last = instances_.extract(creationOrder_.back());
        creationOrder_.pop_back();
    }
    current = nullptr;
}

QString Root::dataDirectory()
{
    return current->directory_;
}

QString Root::dataPath(const QString &fileName)
{
    return current->directory_ + '/' + fileName;
}

void *Root::find(std::type_index type)
{
    const auto found = current->instances_.find(type);
    return found == current->instances_.end() ? nullptr : found->second.get();
}

void Root::adopt(std::type_index type, std::shared_ptr<void> instance)
{
    current->instances_.emplace(type, std::move(instance));
    current->creationOrder_.push_back(type);
}
