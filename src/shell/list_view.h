// A list view in report form: rows found by key, columns found by key, sub-items by column
// number (1 is the first sub-item after the row's own text), an optional selected row and
// label editing that the program starts and the user ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ovrin {

class ListView {
public:
    virtual ~ListView() = default;

    // A width of 0 hides the column.
    virtual void ColumnWidth(const std::string& strColumnKey, std::int32_t lTwips) = 0;

    virtual void AddRow(const std::string& strKey, const std::string& strText,
                        std::int32_t nSmallIcon) = 0;
    virtual bool HasRow(const std::string& strKey) const = 0;
    virtual void RemoveRow(const std::string& strKey) = 0;
    virtual void Clear() = 0;
    virtual void SubItem(const std::string& strKey, std::int32_t nColumn,
                         const std::string& strText) = 0;

    virtual std::optional<std::string> SelectedRow() const = 0;
    // The row after the given one, or the row before it when it is the last; nothing when it
    // is the only row or not there.
    virtual std::optional<std::string> NeighbourRow(const std::string& strKey) const = 0;
    // Selects the row and scrolls it into view.
    virtual void SelectRow(const std::string& strKey) = 0;
    virtual void StartLabelEdit(const std::string& strKey) = 0;
};

}  // namespace ovrin
