/*
 * Collects one built-in PNG for each listed pixel size into a single icon, so Qt can pick the
 * nearest size.
 */
#include "qt/app_icon.h"

namespace ovrin::qt {

QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/ovrin-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

}  // namespace ovrin::qt
