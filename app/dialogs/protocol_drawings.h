// The pictures of the protocol documents: the request and reply frames, the
// check byte worked out, request/reply exchanges (plain, with a time-out,
// connecting, storing a preset), the program's pages and two payloads. The
// frames shown are encoded by the editor's own codec, so the pictures show
// the bytes the editor really sends.
#pragma once

#include <QImage>
#include <array>

enum class DocumentLanguage { English, Chinese };

enum class ProtocolDrawing {
  RequestFrame,
  CheckByte,
  ReplyFrame,
  Exchange,
  TimeOut,
  Connecting,
  ProgramPages,
  PeqPayload,
  LevelReply,
  StorePreset,
};
inline constexpr int kProtocolDrawingCount = 10;

QImage DrawProtocolDrawing(ProtocolDrawing which, DocumentLanguage language);
