/*
 * keyPressEvent offers each key to the window's handler first, then reports row changes made by
 * the view's own navigation. CutTextTips shows tooltips only for cells whose text is cut off.
 */
#include "qt/key_tree_view.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

namespace ovrin::qt {

void KeyTreeView::keyPressEvent(QKeyEvent* event) {
    if (mKeys && mKeys(*event)) {
        event->accept();
        return;
    }
    const QPersistentModelIndex before = currentIndex();
    QTreeView::keyPressEvent(event);
    // Only a change of row counts, not of column. An invalid index before the key has row -1, so
    // the first row chosen is reported.
    if (mKeySelect && currentIndex().isValid() && QModelIndex(before).row() != currentIndex().row()) {
        mKeySelect();
    }
}

bool CutTextTips::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                            const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event == nullptr || event->type() != QEvent::ToolTip || !index.isValid()) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty() && sizeHint(option, index).width() > option.rect.width()) {
        QToolTip::showText(event->globalPos(), text, view, option.rect);
    } else {
        // Hides any earlier tip; true marks the event as handled either way.
        QToolTip::hideText();
    }
    return true;
}

}  // namespace ovrin::qt
