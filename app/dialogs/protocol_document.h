// The content of the RS-232 protocol documents, in English and in Chinese:
// rich-text blocks (line settings, frame format, exchanges, the command
// table, the value encodings) with the pictures placed between them, for
// the processor model of this program.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/dialogs/protocol_drawings.h"

struct DocumentBlock {
  QString richText;                        // when no picture
  std::optional<ProtocolDrawing> picture;  // a picture instead of text
};

std::vector<DocumentBlock> ProtocolDocument(DocumentLanguage language);
