#pragma once

#include <QList>
#include <QString>

namespace sandbox {

/// One identity on the platform.
struct Person {
    QString id;
    QString name;
    /// The initial of the surname in pinyin.
    QString letter;
    /// "1" teacher, "2" school manager, "5" parent.
    QString type;
    QString mobile;
    QString selfIntro;

    QString typeName() const;
};

inline const QString schoolName = QStringLiteral("青禾实验小学");
/// The two identities of the account "teacher".
inline const QString teacherId = QStringLiteral("1001");
inline const QString parentId = QStringLiteral("1901");

/// Staff from 1001, parents from 2001; the same on every run.
QList<Person> seedPeople();

} // namespace sandbox
