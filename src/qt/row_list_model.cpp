/*
 * Holds list rows in a Qt table model and shows them in a QTreeView as a flat list. RowListModel
 * keeps its rows in a vector in the order they were added, plus a map from key to row number that
 * every change keeps in step with the vector. Each keyed operation finds its row through RowOf,
 * and each change sends the matching begin/end pair or dataChanged, so the attached view updates
 * itself. RowListView sets the tree view up as a single-selection list of whole rows and passes
 * row operations on to the model. It chooses column widths from twips, minimums and the widths the
 * user dragged, and records those drags from the header's sectionResized signal.
 */
#include "qt/row_list_model.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>
#include <algorithm>

#include "qt/text_convert.h"
#include "qt/twips.h"

namespace ovrin::qt {

RowListModel::RowListModel(QStringList columnKeys, QStringList captions, QObject* parent)
    : QAbstractTableModel(parent),
      mColumnKeys(std::move(columnKeys)),
      mCaptions(std::move(captions)) {}

// Only the invisible root has children; a valid parent, which is a row, has none, so the model
// stays flat.
int RowListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(mRows.size());
}

int RowListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(mColumnKeys.size());
}

QVariant RowListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const Row& row = mRows[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    // Column 0 shows the row's text, and column c from 1 on shows subItems[c-1].
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (column == 0) {
            return ToQString(row.text);
        }
        // A row whose sub-item list is shorter than the column reads as empty: with two sub-items,
        // column 3 gives "".
        return column <= row.subItems.size() ? ToQString(row.subItems[column - 1]) : QString();
    }
    // Icons are numbered from 1: icon 1 is mIcons[0], and 0, a negative number or a number past
    // the list's end shows no icon.
    if (role == Qt::DecorationRole && column == 0 && row.icon >= 1 &&
        static_cast<std::size_t>(row.icon) <= mIcons.size()) {
        return mIcons[static_cast<std::size_t>(row.icon) - 1];
    }
    return {};
}

// Headers exist only across the top and only for sections that have a caption. kKeyRole gives the
// column's key, which RowListView uses to name a column the user resized.
QVariant RowListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= mCaptions.size()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return mCaptions[section];
    }
    return role == kKeyRole ? QVariant(mColumnKeys[section]) : QVariant();
}

Qt::ItemFlags RowListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only column 0, the row's own text, can be edited; sub-items stay read-only.
    if (index.isValid() && index.column() == 0) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool RowListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != 0 ||
        index.row() >= rowCount()) {
        return false;
    }
    // The handler may add and take out rows: the row is found again by its key afterwards.
    const std::string key = KeyOf(index.row());
    const std::string text = FromQString(value.toString());
    // A true from the handler cancels the edit, and the false returned here leaves the row's text
    // unchanged.
    if (mLabelEdit && mLabelEdit(key, text)) {
        return false;
    }
    // Text looks the key up again, so the text lands on the right row even if the handler moved
    // it; if the handler removed the row, nothing changes.
    Text(key, text);
    return true;
}

// The new row goes at the end, so no existing row number changes. If the key is already present,
// the map is pointed at the new row, and the earlier row can no longer be found by its key.
void RowListModel::AddRow(const std::string& key, const std::string& text, int icon) {
    const int row = rowCount();
    beginInsertRows(QModelIndex(), row, row);
    mRows.push_back(Row{key, text, icon, {}});
    mRowOfKey[key] = row;
    endInsertRows();
}

int RowListModel::RowOf(const std::string& key) const {
    const auto found = mRowOfKey.find(key);
    return found != mRowOfKey.end() ? found->second : -1;
}

int RowListModel::ColumnOf(const std::string& columnKey) const {
    return static_cast<int>(mColumnKeys.indexOf(QString::fromStdString(columnKey)));
}

// Unknown keys are ignored. Erasing the row moves every later row up by one, so their map entries
// are rewritten: removing row 2 of 5 turns rows 3 and 4 into 2 and 3.
void RowListModel::RemoveRow(const std::string& key) {
    const int row = RowOf(key);
    if (row < 0) {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    mRows.erase(mRows.begin() + row);
    mRowOfKey.erase(key);
    for (std::size_t later = static_cast<std::size_t>(row); later < mRows.size(); ++later) {
        mRowOfKey[mRows[later].key] = static_cast<int>(later);
    }
    endRemoveRows();
}

// An empty model returns early and sends no reset; otherwise one reset replaces the removal of
// each row.
void RowListModel::Clear() {
    if (mRows.empty()) {
        return;
    }
    beginResetModel();
    mRows.clear();
    mRowOfKey.clear();
    endResetModel();
}

// The column must be a sub-item column, from 1 to columnCount()-1. The sub-item list grows with
// empty strings when needed: setting column 3 on a row with one sub-item resizes the list to
// three. Views are told only when the text really changes.
void RowListModel::SubItem(const std::string& key, int column, const std::string& text) {
    const int row = RowOf(key);
    if (row < 0 || column < 1 || column >= columnCount()) {
        return;
    }
    std::vector<std::string>& subItems = mRows[static_cast<std::size_t>(row)].subItems;
    if (subItems.size() < static_cast<std::size_t>(column)) {
        subItems.resize(static_cast<std::size_t>(column));
    }
    std::string& cell = subItems[static_cast<std::size_t>(column) - 1];
    if (cell != text) {
        cell = text;
        const QModelIndex changed = index(row, column);
        emit dataChanged(changed, changed, {Qt::DisplayRole});
    }
}

// Both roles are reported, since data() gives the text for display and for editing.
void RowListModel::Text(const std::string& key, const std::string& text) {
    const int row = RowOf(key);
    if (row < 0) {
        return;
    }
    mRows[static_cast<std::size_t>(row)].text = text;
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

// No root decoration, expanding or sorting makes the tree look like a flat list. Uniform row
// heights spare the view from measuring each row. Without edit triggers, editing starts only
// through StartLabelEdit. The last section does not stretch, so the widths stay as they were set.
RowListView::RowListView(QTreeView& view, RowListModel& model) : mView(view), mModel(model) {
    mView.setModel(&mModel);
    mView.setRootIsDecorated(false);
    mView.setUniformRowHeights(true);
    mView.setItemsExpandable(false);
    mView.setSortingEnabled(false);
    mView.setSelectionMode(QAbstractItemView::SingleSelection);
    mView.setSelectionBehavior(QAbstractItemView::SelectRows);
    mView.setEditTriggers(QAbstractItemView::NoEditTriggers);
    mView.header()->setSectionsClickable(true);
    mView.header()->setSortIndicatorShown(false);
    mView.header()->setStretchLastSection(false);
    QObject::connect(mView.header(), &QHeaderView::sectionResized, &mView,
                     [this](int column, int /*old*/, int width) {
                         // Widths the program sets are bracketed by mSettingWidth and are not
                         // recorded. Only widths above 0 from the user's drags are stored, under
                         // the column key the header's kKeyRole gives.
                         if (!mSettingWidth && width > 0 && column < mModel.columnCount()) {
                             mUserWidths[mModel.headerData(column, Qt::Horizontal, RowListModel::kKeyRole)
                                             .toString()
                                             .toStdString()] = width;
                         }
                     });
}

void RowListView::MinimumWidth(const std::string& strColumnKey, int pixels) {
    mMinimumWidths[strColumnKey] = pixels;
}

// Replaces the remembered widths and applies them at once to columns that exist and are shown. A
// hidden column gets its width when ColumnWidth shows it again, and keys without a column are kept
// but do nothing.
void RowListView::UserWidths(const std::map<std::string, int>& widths) {
    mUserWidths = widths;
    for (const auto& [key, width] : widths) {
        const int column = mModel.ColumnOf(key);
        if (column >= 0 && !mView.isColumnHidden(column)) {
            mSettingWidth = true;
            mView.setColumnWidth(column, width);
            mSettingWidth = false;
        }
    }
}

// 0 twips hides the column, and a negative value only shows it. For a positive value, a width the
// user dragged wins; otherwise the twips are turned into pixels and raised to any minimum. For
// example, a minimum of 80 px and twips worth 60 px give 80.
void RowListView::ColumnWidth(const std::string& strColumnKey, std::int32_t lTwips) {
    const int column = mModel.ColumnOf(strColumnKey);
    if (column < 0) {
        return;
    }
    mSettingWidth = true;
    mView.setColumnHidden(column, lTwips == 0);
    if (lTwips > 0) {
        const auto user = mUserWidths.find(strColumnKey);
        const auto minimum = mMinimumWidths.find(strColumnKey);
        int width = TwipsToPixelsX(mView, lTwips);
        if (user != mUserWidths.end()) {
            width = user->second;
        } else if (minimum != mMinimumWidths.end()) {
            width = std::max(width, minimum->second);
        }
        mView.setColumnWidth(column, width);
    }
    mSettingWidth = false;
}

void RowListView::AddRow(const std::string& strKey, const std::string& strText,
                         std::int32_t nSmallIcon) {
    mModel.AddRow(strKey, strText, nSmallIcon);
}

bool RowListView::HasRow(const std::string& strKey) const {
    return mModel.HasRow(strKey);
}

void RowListView::RemoveRow(const std::string& strKey) {
    mModel.RemoveRow(strKey);
}

void RowListView::Clear() {
    mModel.Clear();
}

void RowListView::SubItem(const std::string& strKey, std::int32_t nColumn,
                          const std::string& strText) {
    mModel.SubItem(strKey, nColumn, strText);
}

// The current index can outlive a cleared selection, so a row counts only when it is both current
// and selected.
std::optional<std::string> RowListView::SelectedRow() const {
    const QModelIndex current = mView.selectionModel()->currentIndex();
    if (!current.isValid() || !mView.selectionModel()->isRowSelected(current.row(), QModelIndex())) {
        return std::nullopt;
    }
    return mModel.KeyOf(current.row());
}

// Gives the row after the key's row, or the one before it when that row is last. Returns nullopt
// for an unknown key or for the only row.
std::optional<std::string> RowListView::NeighbourRow(const std::string& strKey) const {
    const int row = mModel.RowOf(strKey);
    if (row < 0) {
        return std::nullopt;
    }
    if (row + 1 < mModel.rowCount()) {
        return mModel.KeyOf(row + 1);
    }
    return row > 0 ? std::optional(mModel.KeyOf(row - 1)) : std::nullopt;
}

// ClearAndSelect with Rows replaces any selection with the whole row and makes it current, so
// SelectedRow then returns this key.
void RowListView::SelectRow(const std::string& strKey) {
    const int row = mModel.RowOf(strKey);
    if (row < 0) {
        return;
    }
    const QModelIndex index = mModel.index(row, 0);
    mView.selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    mView.scrollTo(index);
}

// edit() opens the editor on column 0 even though the view has no edit triggers; unknown keys are
// ignored.
void RowListView::StartLabelEdit(const std::string& strKey) {
    const int row = mModel.RowOf(strKey);
    if (row >= 0) {
        mView.edit(mModel.index(row, 0));
    }
}

}  // namespace ovrin::qt
