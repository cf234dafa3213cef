/*
 * Lists the top-level windows of the display's chosen screen, top first where a stacking order is
 * known, with title, process id and flags. Requests go out in batches and their replies are
 * collected afterwards, so a batch costs about one round trip rather than one for each request.
 * The survey runs from connection to screen, atoms, candidate windows, questions about them and
 * finally the answers, read in the same order. A failed request, as for a window that has just
 * vanished, gives a null reply that reads as empty or zero. The connection lasts for one survey.
 */
#include "platform/linux/XcbWindowSurvey.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {

constexpr int kTitleLength = 129;
constexpr uint32_t kLongestName = 4096;   // in 32-bit units
constexpr uint32_t kLongestList = 65536;  // windows of a client list
constexpr uint32_t kLongestTypeList = 64;
constexpr uint32_t kIconicState = 3;

// These values index both kAtomNames and TAtoms, so a new entry needs its name at the same
// position, and eAtomCount must stay last to give the arrays their size.
enum TAtom {
  eClientListStacking,
  eClientList,
  eSupportingWmCheck,
  eNetWmName,
  eNetWmPid,
  eWmState,
  eNetWmWindowType,
  eTypeDesktop,
  eTypeDock,
  eAtomCount
};
constexpr std::array<const char*, eAtomCount> kAtomNames{
    "_NET_CLIENT_LIST_STACKING", "_NET_CLIENT_LIST", "_NET_SUPPORTING_WM_CHECK",       "_NET_WM_NAME",
    "_NET_WM_PID",               "WM_STATE",         "_NET_WM_WINDOW_TYPE",            "_NET_WM_WINDOW_TYPE_DESKTOP",
    "_NET_WM_WINDOW_TYPE_DOCK"};
using TAtoms = std::array<xcb_atom_t, eAtomCount>;

// XCB allocates replies with malloc and leaves them to the caller, so delete would be the wrong
// way to release them.
struct TFreeReply {
  void operator()(void* aReply) const { std::free(aReply); }
};
template <typename TReplyType>
using TReply = std::unique_ptr<TReplyType, TFreeReply>;

// Also runs for a connection that failed: xcb_connect returns an object even then, and it has to
// be released this way.
struct TDisconnect {
  void operator()(xcb_connection_t* aConnection) const { xcb_disconnect(aConnection); }
};

TAtoms InternAtoms(xcb_connection_t* aConnection) {
  std::array<xcb_intern_atom_cookie_t, eAtomCount> cookies{};
  // All names are sent before the first reply is awaited. The 0 asks the server to create an atom
  // that does not exist yet, so a valid name gets a usable number.
  for (int i = 0; i < eAtomCount; ++i)
    cookies[i] = xcb_intern_atom(aConnection, 0, uint16_t(std::strlen(kAtomNames[i])), kAtomNames[i]);
  TAtoms atoms{};
  for (int i = 0; i < eAtomCount; ++i) {
    const TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(aConnection, cookies[i], nullptr));
    atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  }
  return atoms;
}

// Only queues the request and returns a cookie; the reply is fetched later by Items() or Text().
// aLength counts 32-bit units, also for text.
xcb_get_property_cookie_t Ask(xcb_connection_t* aConnection, xcb_window_t aWindow, xcb_atom_t aProperty,
                              xcb_atom_t aType, uint32_t aLength) {
  return xcb_get_property(aConnection, 0, aWindow, aProperty, aType, 0, aLength);
}

// The 32-bit items of an answer; empty when the property is absent or of another type.
std::vector<uint32_t> Items(xcb_connection_t* aConnection, xcb_get_property_cookie_t aCookie) {
  const TReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(aConnection, aCookie, nullptr));
  if (!reply || reply->format != 32) return {};
  const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  // The length is in bytes and XCB packs the items 4 bytes apart, unlike Xlib with its longs: 12
  // bytes are 3 items. The vector copies them before the reply is freed.
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

struct TText {
  QByteArray Bytes;
  xcb_atom_t Type = XCB_ATOM_NONE;
};

TText Text(xcb_connection_t* aConnection, xcb_get_property_cookie_t aCookie) {
  const TReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(aConnection, aCookie, nullptr));
  TText text;
  if (!reply) return text;
  // The type is kept because Title() needs it to choose how the bytes are decoded.
  text.Type = reply->type;
  if (reply->format == 8)
    text.Bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                            xcb_get_property_value_length(reply.get()));
  return text;
}

// Here 0 stands for an absent property, which works because no window has the id 0.
uint32_t First(const std::vector<uint32_t>& aItems) { return aItems.empty() ? 0 : aItems.front(); }

// Without a manager: the root's viewable children that are not override-redirect, top first.
std::vector<xcb_window_t> ViewableChildren(xcb_connection_t* aConnection, const xcb_query_tree_reply_t& aTree) {
  const xcb_window_t* children = xcb_query_tree_children(&aTree);
  const int count = xcb_query_tree_children_length(&aTree);
  std::vector<xcb_get_window_attributes_cookie_t> cookies(static_cast<size_t>(count));
  // The attributes of every child are requested before any answer is read, which saves a round
  // trip per child.
  for (int i = 0; i < count; ++i) cookies[size_t(i)] = xcb_get_window_attributes(aConnection, children[i]);
  std::vector<xcb_window_t> windows;
  // The tree lists the bottom window first, so walking backwards puts the top one first: children
  // A, B, C are visited as C, B, A. With a count of 0 the body never runs.
  for (int i = count; i-- > 0;) {
    const TReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(aConnection, cookies[size_t(i)], nullptr));
    // Override-redirect windows are menus, tooltips and the like, which place themselves and are
    // not windows a user would switch to.
    if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && !attributes->override_redirect)
      windows.push_back(children[i]);
  }
  return windows;
}

// Top first: the manager's stacking order, else its mapping order; without a
// manager the root's own stacking order, which lists the top last.
std::vector<xcb_window_t> Candidates(xcb_connection_t* aConnection, xcb_window_t aRoot, const TAtoms& aAtoms) {
  // These four questions do not depend on each other and travel together; the one put to the check
  // window has to wait for its id.
  const auto stacking = Ask(aConnection, aRoot, aAtoms[eClientListStacking], XCB_ATOM_WINDOW, kLongestList);
  const auto clients = Ask(aConnection, aRoot, aAtoms[eClientList], XCB_ATOM_WINDOW, kLongestList);
  const auto check = Ask(aConnection, aRoot, aAtoms[eSupportingWmCheck], XCB_GET_PROPERTY_TYPE_ANY, 1);
  const auto tree = xcb_query_tree(aConnection, aRoot);
  const std::vector<uint32_t> stackingList = Items(aConnection, stacking);
  const std::vector<uint32_t> clientList = Items(aConnection, clients);
  const uint32_t checkWindow = First(Items(aConnection, check));
  const TReply<xcb_query_tree_reply_t> treeReply(xcb_query_tree_reply(aConnection, tree, nullptr));
  // A stale property from a manager that quit points to a window that is gone.
  const bool managed =
      checkWindow != 0 &&
      First(Items(aConnection, Ask(aConnection, checkWindow, aAtoms[eSupportingWmCheck], XCB_GET_PROPERTY_TYPE_ANY,
                                   1))) == checkWindow;
  // The stacking list runs from bottom to top and is therefore reversed.
  if (managed && !stackingList.empty()) return {stackingList.rbegin(), stackingList.rend()};
  // This list starts with the window mapped first and is taken as it stands; it says nothing about
  // which window is on top.
  if (managed && !clientList.empty()) return {clientList.begin(), clientList.end()};
  // Also reached when a manager runs but both of its lists are empty.
  return treeReply ? ViewableChildren(aConnection, *treeReply) : std::vector<xcb_window_t>();
}

// AskAbout() fills these by position, so the order of the members must match the order of its
// questions.
struct TQuestions {
  xcb_get_property_cookie_t TransientFor, NetName, Name, Pid, State, Type;
};

// Asks for both name properties at once, since waiting to see whether the first is missing would
// cost another round trip per window.
TQuestions AskAbout(xcb_connection_t* aConnection, xcb_window_t aWindow, const TAtoms& aAtoms) {
  return {Ask(aConnection, aWindow, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1),
          Ask(aConnection, aWindow, aAtoms[eNetWmName], XCB_GET_PROPERTY_TYPE_ANY, kLongestName),
          Ask(aConnection, aWindow, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, kLongestName),
          Ask(aConnection, aWindow, aAtoms[eNetWmPid], XCB_GET_PROPERTY_TYPE_ANY, 1),
          Ask(aConnection, aWindow, aAtoms[eWmState], XCB_GET_PROPERTY_TYPE_ANY, 1),
          Ask(aConnection, aWindow, aAtoms[eNetWmWindowType], XCB_ATOM_ATOM, kLongestTypeList)};
}

QString Title(const TText& aNetName, const TText& aName) {
  QString title = QString::fromUtf8(aNetName.Bytes);
  // WM_NAME is the fallback for programs that set no _NET_WM_NAME. Its type STRING means Latin-1;
  // bytes of another type are tried as UTF-8.
  if (title.isEmpty())
    title = aName.Type == XCB_ATOM_STRING ? QString::fromLatin1(aName.Bytes) : QString::fromUtf8(aName.Bytes);
  return title.left(kTitleLength);
}

bool IsDesktopOrDock(const std::vector<uint32_t>& aTypes, const TAtoms& aAtoms) {
  // A window may list several types in order of preference, so the whole list is searched and not
  // just its first entry.
  for (const uint32_t type : aTypes)
    if (type == aAtoms[eTypeDesktop] || type == aAtoms[eTypeDock]) return true;
  return false;
}

// Every answer is read, also those of a dialog left out, so none is left behind.
bool Answer(xcb_connection_t* aConnection, xcb_window_t aWindow, const TQuestions& aQuestions, const TAtoms& aAtoms,
            TTopLevelWindow& aResult) {
  // A window that names another one here is a dialog belonging to it; a missing property or the
  // value 0 leaves it a window in its own right.
  const bool transient = First(Items(aConnection, aQuestions.TransientFor)) != 0;
  const TText netName = Text(aConnection, aQuestions.NetName);
  const TText name = Text(aConnection, aQuestions.Name);
  const uint32_t processId = First(Items(aConnection, aQuestions.Pid));
  const uint32_t state = First(Items(aConnection, aQuestions.State));
  const std::vector<uint32_t> types = Items(aConnection, aQuestions.Type);
  aResult.Handle = aWindow;
  aResult.Title = Title(netName, name);
  aResult.ProcessId = qint64(processId);
  aResult.Minimised = state == kIconicState;
  aResult.DesktopOrDock = IsDesktopOrDock(types, aAtoms);
  // aResult is filled in either case; on false the caller drops it.
  return !transient;
}

}  // namespace

// An empty list can also mean that the display could not be reached or has no such screen; callers
// cannot tell these apart.
QList<TTopLevelWindow> SurveyTopLevelWindows() {
  QList<TTopLevelWindow> windows;
  int screenNumber = 0;
  const std::unique_ptr<xcb_connection_t, TDisconnect> connection(xcb_connect(nullptr, &screenNumber));
  xcb_connection_t* const c = connection.get();
  // Has to come before the setup data is used, which a failed connection does not have.
  if (xcb_connection_has_error(c)) return windows;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  // Steps to the screen named in $DISPLAY: for ":0.1" the number is 1, so one step leads to the
  // second screen.
  for (; screens.rem > 0 && screenNumber > 0; --screenNumber) xcb_screen_next(&screens);
  const xcb_screen_t* screen = screens.rem > 0 ? screens.data : nullptr;
  if (!screen) return windows;
  const TAtoms atoms = InternAtoms(c);
  const std::vector<xcb_window_t> candidates = Candidates(c, screen->root, atoms);
  std::vector<TQuestions> questions;
  questions.reserve(candidates.size());
  // The questions about all windows go out before the first answer is read: 30 windows mean 180
  // requests but roughly one wait.
  for (const xcb_window_t window : candidates) questions.push_back(AskAbout(c, window, atoms));
  // Pushes out what is still buffered, so the server can work on the whole batch while the answers
  // are being read.
  xcb_flush(c);
  windows.reserve(qsizetype(candidates.size()));
  for (size_t i = 0; i < candidates.size(); ++i) {
    TTopLevelWindow window;
    // candidates and questions share their index, which ties an answer to its window and keeps the
    // order of the candidates in the result.
    if (Answer(c, candidates[i], questions[i], atoms, window)) windows.append(std::move(window));
  }
  return windows;
}
