// A list view's rows as a Qt table model: each row a key, a text, a small icon and sub-items,
// in the order the rows were added. A hash from key to row makes every keyed change cost the
// same for ten rows and for a hundred thousand; only taking a row out renumbers the rows after
// it. RowListView puts the model in a QTreeView and offers it to a controller as a ListView.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "shell/list_view.h"

class QTreeView;

namespace ovrin::qt {

class RowListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The header's role that gives a column's key.
    static constexpr int kKeyRole = Qt::UserRole + 1;

    // One column per key, captioned; column 0 holds the row's own text.
    RowListModel(QStringList columnKeys, QStringList captions, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A confirmed label edit: the editor's handler decides whether the row takes the text.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void AddRow(const std::string& key, const std::string& text, int icon);
    bool HasRow(const std::string& key) const { return mRowOfKey.count(key) != 0; }
    void RemoveRow(const std::string& key);
    void Clear();
    void SubItem(const std::string& key, int column, const std::string& text);
    void Text(const std::string& key, const std::string& text);
    // The row of a key, or -1.
    int RowOf(const std::string& key) const;
    const std::string& KeyOf(int row) const { return mRows[static_cast<std::size_t>(row)].key; }
    int ColumnOf(const std::string& columnKey) const;

    void Icons(std::vector<QIcon> icons) { mIcons = std::move(icons); }
    // Asked when the user confirms a label edit with the row's key and the new text; returns
    // true to cancel, so that the row keeps its text. Without it the row takes the text.
    void LabelEditHandler(std::function<bool(const std::string&, const std::string&)> handler) {
        mLabelEdit = std::move(handler);
    }

private:
    struct Row {
        std::string key;
        std::string text;
        int icon = 0;
        std::vector<std::string> subItems;
    };

    QStringList mColumnKeys;
    QStringList mCaptions;
    std::vector<Row> mRows;
    std::unordered_map<std::string, int> mRowOfKey;
    std::vector<QIcon> mIcons;
    std::function<bool(const std::string&, const std::string&)> mLabelEdit;
};

// The model in its tree view, with widths in twips.
class RowListView : public ListView {
public:
    // The view must outlive this object; the model becomes the view's.
    RowListView(QTreeView& view, RowListModel& model);

    void ColumnWidth(const std::string& strColumnKey, std::int32_t lTwips) override;
    void AddRow(const std::string& strKey, const std::string& strText,
                std::int32_t nSmallIcon) override;
    bool HasRow(const std::string& strKey) const override;
    void RemoveRow(const std::string& strKey) override;
    void Clear() override;
    void SubItem(const std::string& strKey, std::int32_t nColumn,
                 const std::string& strText) override;
    std::optional<std::string> SelectedRow() const override;
    std::optional<std::string> NeighbourRow(const std::string& strKey) const override;
    void SelectRow(const std::string& strKey) override;
    void StartLabelEdit(const std::string& strKey) override;

    RowListModel& model() { return mModel; }
    QTreeView& view() { return mView; }

    // The narrowest a shown column is made, in pixels, so that its texts fit.
    void MinimumWidth(const std::string& strColumnKey, int pixels);
    // Widths the user dragged, by column key; they win over the program's widths.
    std::map<std::string, int> UserWidths() const { return mUserWidths; }
    void UserWidths(const std::map<std::string, int>& widths);

private:
    QTreeView& mView;
    RowListModel& mModel;
    std::map<std::string, int> mMinimumWidths;
    std::map<std::string, int> mUserWidths;
    bool mSettingWidth = false;
};

}  // namespace ovrin::qt
