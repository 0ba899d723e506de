// The two kinds of picture in the protocol documents, drawn by us: a row of
// byte boxes (a frame or a payload, with offsets above, meanings below and
// braces that group boxes) and a sequence of messages between the editor and
// the processor. Every picture is kPictureWidth pixels wide; its height
// follows from its content.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

namespace drawing {

inline constexpr int kPictureWidth = 630;

// What a byte box belongs to, which decides its colour.
enum class Part { Header, Payload, Tail, Check, Plain };

struct Box {
  QString value;    // inside: a byte in hex, or a short name
  QString caption;  // below: what it means (wrapped to the box)
  int units = 1;    // width in byte cells
  Part part = Part::Plain;
  QString offset;   // above: the byte's offset
};

// A bracket under boxes first..last (indexes into the row) with its text.
struct Brace {
  int first;
  int last;
  QString text;
};

struct ByteRow {
  QString title;
  std::vector<Box> boxes;
  std::vector<Brace> braces;
  QStringList notes;  // lines under the drawing
};

// One frame between the two sides. A lost frame stops half-way, crossed.
struct Message {
  bool toProcessor;
  QString name;
  QString bytes;  // the frame in hex, drawn under the arrow; may be empty
  bool lost = false;
};
// A remark between the lifelines (a time-out, a repetition).
struct Note {
  QString text;
};
using Step = std::variant<Message, Note>;

struct Sequence {
  QString title;
  QString left;   // the editor
  QString right;  // the processor
  std::vector<Step> steps;
};

QImage Draw(const ByteRow& row);
QImage Draw(const Sequence& sequence);

// "10 02 00 ..." for the bytes.
QString Hex(const std::vector<uint8_t>& bytes);

}  // namespace drawing
