#pragma once
// The few X11 reads the Qt backend's X code shares: Qt's own connection, atoms, 32-bit properties,
// and whether a window is on the workspace in front.
#include <cstdint>
#include <vector>
#include <xcb/xcb.h>

namespace rc::platform::x11 {

// Qt's connection to the X server; null when Qt does not speak X11.
xcb_connection_t* x11_connection();

xcb_atom_t intern_atom(xcb_connection_t* c, const char* name);

// The values of a 32-bit property of TYPE; none when it is missing or of another type.
std::vector<std::uint32_t> property_values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                           xcb_atom_t type);

// Whether WINDOW is on the workspace in front, by _NET_WM_DESKTOP (the atom `desktop`) against the
// root's _NET_CURRENT_DESKTOP (`current`). A window on every workspace is; where either property is
// missing (no pager-aware window manager) every window counts as in front.
bool on_current_desktop(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, xcb_atom_t desktop,
                        xcb_atom_t current);

}  // namespace rc::platform::x11
