// The program's icon, drawn at every size the windows and the desktop ask for; it is built into
// the program, so it shows whether or not an icon theme holds it.
#pragma once

#include <QIcon>

namespace ovrin::qt {

QIcon ApplicationIcon();

}  // namespace ovrin::qt
