#pragma once

// The look both windows are made for: the faces their layouts name mapped to fonts found on Linux
// desktops, the windows' default font for text that no layout gives a font of its own (menus, page
// bars, tool tips, questions), so that no other font is loaded for it, and the program's style.
// main() installs it once, before it makes a window; widget tests do the same. Safe to call more
// than once.
namespace ProgramLook {

void install();

} // namespace ProgramLook
