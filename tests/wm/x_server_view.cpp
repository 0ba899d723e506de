#include "x_server_view.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>

namespace {

// xcb hands out replies to be freed with free().
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T>
Reply<T> Own(T* reply) {
  return Reply<T>(reply, &std::free);
}

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* c) {
  return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  auto reply = Own(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The top-level ancestor of `window` (the child of the root window it hangs
// under), its own self when it is one.
xcb_window_t TopLevelOf(xcb_connection_t* c, xcb_window_t window) {
  for (;;) {
    auto tree = Own(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree || tree->parent == tree->root) return window;
    window = tree->parent;
  }
}

QMargins FrameExtents(xcb_connection_t* c, xcb_window_t window) {
  auto reply = Own(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, Atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
      nullptr));
  if (!reply || xcb_get_property_value_length(reply.get()) != 4 * 4) return {};
  // left, right, top, bottom
  const auto* e = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]),
                  static_cast<int>(e[3]));
}

// A client message about `window` to the window manager (sent to the root
// window, as the protocols ask), with up to five 32-bit values.
void SendToWindowManager(const QWidget& window, const char* type,
                         std::initializer_list<uint32_t> values) {
  xcb_connection_t* c = Connection();
  if (!c) return;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window.winId());
  message.type = Atom(c, type);
  int i = 0;
  for (uint32_t value : values) message.data.data32[i++] = value;
  xcb_send_event(c, 0, Root(c),
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);
}

// In the window manager protocols, a request "from a pager" (source 2) is
// the user's own, which managers carry out without second thoughts.
constexpr uint32_t kFromPager = 2;

}  // namespace

bool OnXServer() { return Connection() != nullptr; }

bool WindowManagerRunning() {
  xcb_connection_t* c = Connection();
  if (!c) return false;
  auto reply = Own(xcb_get_property_reply(
      c,
      xcb_get_property(c, 0, Root(c), Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1),
      nullptr));
  return reply && xcb_get_property_value_length(reply.get()) > 0;
}

XWindowView ViewOnXServer(const QWidget& window) {
  xcb_connection_t* c = Connection();
  if (!c || !window.testAttribute(Qt::WA_WState_Created)) return {};
  const auto client = static_cast<xcb_window_t>(window.winId());
  XWindowView view;
  auto size = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, client), nullptr));
  auto origin = Own(xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, client, Root(c), 0, 0), nullptr));
  if (!size || !origin) return {};
  view.contents = QRect(origin->dst_x, origin->dst_y, size->width, size->height);
  view.extents = FrameExtents(c, client);
  const xcb_window_t top = TopLevelOf(c, client);
  if (top == client) return view;
  auto frame = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr));
  if (!frame) return view;
  const int border = frame->border_width;
  view.frame = QRect(frame->x, frame->y, frame->width + 2 * border, frame->height + 2 * border);
  return view;
}

XWindowState StateOnXServer(const QWidget& window) {
  xcb_connection_t* c = Connection();
  if (!c || !window.testAttribute(Qt::WA_WState_Created)) return XWindowState::Withdrawn;
  const xcb_atom_t wmState = Atom(c, "WM_STATE");
  auto reply = Own(xcb_get_property_reply(
      c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window.winId()), wmState, wmState, 0, 2),
      nullptr));
  if (!reply || xcb_get_property_value_length(reply.get()) < 4) return XWindowState::Withdrawn;
  switch (*static_cast<const uint32_t*>(xcb_get_property_value(reply.get()))) {
    case 1: return XWindowState::Normal;
    case 3: return XWindowState::Iconic;
    default: return XWindowState::Withdrawn;
  }
}

bool StackedAbove(const QWidget& upper, const QWidget& lower) {
  xcb_connection_t* c = Connection();
  if (!c) return false;
  const xcb_window_t up = TopLevelOf(c, static_cast<xcb_window_t>(upper.winId()));
  const xcb_window_t down = TopLevelOf(c, static_cast<xcb_window_t>(lower.winId()));
  auto tree = Own(xcb_query_tree_reply(c, xcb_query_tree(c, Root(c)), nullptr));
  if (!tree) return false;
  // The root's children come bottom first.
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const int count = xcb_query_tree_children_length(tree.get());
  int upAt = -1, downAt = -1;
  for (int i = 0; i < count; ++i) {
    if (children[i] == up) upAt = i;
    if (children[i] == down) downAt = i;
  }
  return upAt >= 0 && downAt >= 0 && upAt > downAt;
}

void MinimiseAsTheUser(const QWidget& window) {
  // As XIconifyWindow asks it: WM_CHANGE_STATE to IconicState.
  constexpr uint32_t kIconicState = 3;
  SendToWindowManager(window, "WM_CHANGE_STATE", {kIconicState});
}

void RestoreAsTheUser(const QWidget& window) {
  SendToWindowManager(window, "_NET_ACTIVE_WINDOW", {kFromPager, XCB_CURRENT_TIME, 0});
}

void CloseAsTheUser(const QWidget& window) {
  SendToWindowManager(window, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, kFromPager});
}

void MoveAsTheUser(const QWidget& window, QPoint topLeft) {
  // Flags: the window's own gravity (0; a gravity named here may stay with
  // the window and change where it goes when it is framed again), x and y
  // given, and the request coming from a pager (source 2, in bits 12 and 13).
  constexpr uint32_t kOwnGravity = 0, kXGiven = 1u << 8, kYGiven = 1u << 9;
  SendToWindowManager(window, "_NET_MOVERESIZE_WINDOW",
                      {kOwnGravity | kXGiven | kYGiven | kFromPager << 12,
                       static_cast<uint32_t>(topLeft.x()), static_cast<uint32_t>(topLeft.y())});
}
