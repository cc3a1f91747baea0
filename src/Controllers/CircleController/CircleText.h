#pragma once

#include "Model/KNSSQMessage.h"

#include <QDateTime>

class Label;
class QWidget;

/// A time as the platform writes it, "yyyy-MM-dd HH:mm:ss", or as this client does. Invalid for any other text.
QDateTime dateOfCircleTime(const QString &time);
/// How long ago that was; empty for a text that is no time.
QString getShowTime(const QString &time);

/// The names of those who like the post, joined by commas.
QString likerNames(const KNSSQMessage &post);
/// "writer:text", or "writer回复answered:text".
QString commentLine(const KNSSQMessagePl &comment);

/// The circle sizes its texts by counting characters, never by measuring.
int linesFor(int characters, int charactersALine);
/// Fills a label whose size was found that way. A text that needs more room loses its line breaks, and then shrinks.
void setFittedText(Label *label, QString text, int pixelSize, int lineHeight);

/// Over the screen that is, or holds, `widget`. It stays two seconds for type "1", and otherwise four.
void toast(QWidget *widget, const QString &type, const QString &message);
