#pragma once

#include <QtGlobal>

// Procedures shared by both windows. The window-side one, SetTopMost, lives with the platform
// services (platform/WindowStacking.h) because it needs a window.
namespace Module1 {

// Turns a typed a..z (97..122) into its capital, in place; every other code is left alone.
// Returns the argument's final value.
qint16 UpperCaseKey(qint16& keyAscii);

} // namespace Module1
