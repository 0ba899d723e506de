// What a transport needs from whoever owns it (the main window).
//
// A transport (LCommProc, LNetProc, LUsbProc) runs one worker thread. The
// owner has its own thread, the GUI thread, on which it creates, opens,
// feeds and closes the transport and on which it wants to see every reply
// and every link failure. The transport never calls HandleFrame or
// HandleLinkStatus on its worker: it wraps the call in a task and hands that
// task to RunOnOwnerThread, which must queue it for the owner's thread (for
// a Qt window: QMetaObject::invokeMethod(this, std::move(task),
// Qt::QueuedConnection)).
//
// Replies (HandleFrame): the worker waits until the owner's task has
// returned before it sends the next queued frame, so a request sent from
// inside HandleFrame (SendCmd) is queued behind the reply being handled and
// goes out right after it. The wait is abortable: Close (and the destructor)
// release the worker at once even if the task has not run yet, or is running
// right now (Close called from inside HandleFrame is allowed).
//
// Link failures (HandleLinkStatus): posted; the worker does not wait.
//
// After Close, every task of that transport that has not started yet is
// dropped when it runs: a late reply or a late status of a closed transport
// never reaches the owner, so it cannot break the next connection. The tasks
// keep no pointer to the transport, so they may outlive it; they do keep the
// owner pointer, so the owner must outlive them (a Qt window does when it
// passes itself as the context object of invokeMethod).
//
// Hooks called on the WORKER thread (keep them short, never block for long,
// never call back into the transport that called them; Close waits for the
// worker, so a hook that blocks forever blocks Close):
// - LogComWrite / LogComRead: the serial transport's traffic log, one call
//   per frame written to the port (re-sends included) and per reply.
// - NetWrite: the network transport puts one whole frame on the TCP socket.
// - UsbWrite: the USB transport puts one whole frame into an output report.
// No transport lock is held while any owner function runs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "device/link_status.h"

class TransportOwner {
 public:
  virtual ~TransportOwner() = default;

  // Any thread. Queue `task` to run later on the owner's thread. Must not run
  // it inline and must not block.
  virtual void RunOnOwnerThread(std::function<void()> task) = 0;

  // Owner thread, once per transport, at its construction: the device ID the
  // keep-alive frames carry until SetDeviceId changes it.
  virtual uint8_t GetDeviceId() const = 0;

  // Owner thread. One complete received frame (len + 8 bytes, starting
  // 10 02). `request` is the frame that was on the line, waiting for its
  // reply, when this one arrived: the request it answers, since the protocol
  // pairs them by order alone. Empty when no request was waiting (a frame
  // that answers nothing, such as a second copy of a reply). `roundTripMs` is
  // the time from when that request left the queue to the arrival of this
  // reply. The bytes are valid during the call only. The worker waits until
  // this returns (or the transport closes).
  virtual void HandleFrame(const std::vector<uint8_t>& frame,
                           const std::vector<uint8_t>& request, uint32_t roundTripMs) = 0;

  // Owner thread. The link is broken (see LinkStatus for `value`). The
  // owner usually closes and deletes the transport.
  virtual void HandleLinkStatus(LinkStatus status, uint32_t value) = 0;

  // Worker thread hooks (see above). The defaults do nothing.
  virtual void LogComWrite(const uint8_t* /*bytes*/, std::size_t /*length*/) {}
  virtual void LogComRead(const uint8_t* /*bytes*/, std::size_t /*length*/) {}
  virtual void NetWrite(const uint8_t* /*bytes*/, std::size_t /*length*/) {}
  virtual void UsbWrite(const uint8_t* /*bytes*/, std::size_t /*length*/) {}
};
