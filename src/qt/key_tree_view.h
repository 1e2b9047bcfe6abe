// A tree view for the browser's lists that lets its window see keys first: a key the window
// takes goes no further, and a key that moves the current row (arrows, Page Up/Down, Home, End,
// typing a letter) is reported once the view has moved, as a click on the new row would be.
#pragma once

#include <QStyledItemDelegate>
#include <QTreeView>
#include <functional>

class QKeyEvent;

namespace ovrin::qt {

class KeyTreeView : public QTreeView {
public:
    using QTreeView::QTreeView;

    // Asked first for each key press; returns true when it took the key.
    void KeyHandler(std::function<bool(const QKeyEvent&)> handler) { mKeys = std::move(handler); }
    // Called after a key has made another row the current one.
    void KeySelectHandler(std::function<void()> handler) { mKeySelect = std::move(handler); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<bool(const QKeyEvent&)> mKeys;
    std::function<void()> mKeySelect;
};

// Cells draw as usual; a cell too narrow for its text shows the whole text as its tooltip.
class CutTextTips : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

}  // namespace ovrin::qt
