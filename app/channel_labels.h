// How a channel is written in control names and captions: inputs by letter
// ('A' + input), outputs by digit ('1' + output).
#pragma once
#include <QObject>
#include <QString>
#include <QVariant>

#include "device/channel_index.h"

// "A".."D" or "1".."8".
inline QString ChannelMark(int ch) {
  return QString(QChar(IsInputChannel(ch) ? 'A' + ch : '1' + SideIndex(ch)));
}
// The part of a control name after its prefix: "InA", "Out3".
inline QString ChannelNameSuffix(int ch) {
  return (IsInputChannel(ch) ? QStringLiteral("In") : QStringLiteral("Out")) + ChannelMark(ch);
}
// The strip's own caption: "In A", "Out 3".
inline QString ChannelCaption(int ch) {
  return (IsInputChannel(ch) ? QStringLiteral("In ") : QStringLiteral("Out ")) + ChannelMark(ch);
}

// The channel a control belongs to rides in its "tag" property.
inline void SetTag(QObject* object, int tag) { object->setProperty("tag", tag); }
inline int TagOf(const QObject* object) { return object ? object->property("tag").toInt() : -1; }
