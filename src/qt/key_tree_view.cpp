#include "qt/key_tree_view.h"

#include <QKeyEvent>

namespace ovrin::qt {

void KeyTreeView::keyPressEvent(QKeyEvent* event) {
    if (mKeys && mKeys(*event)) {
        event->accept();
        return;
    }
    const QPersistentModelIndex before = currentIndex();
    QTreeView::keyPressEvent(event);
    if (mKeySelect && currentIndex().isValid() && QModelIndex(before).row() != currentIndex().row()) {
        mKeySelect();
    }
}

}  // namespace ovrin::qt
