#include "ui/month_accessibility.h"

#include "calendar/month_grid.h"
#include "page/cell_places.h"
#include "page/month_page.h"
#include "ui/failed_callback.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <utility>

namespace ui {

namespace {

constexpr int rows = calendar::grid_rows;
constexpr int columns = calendar::grid_columns;
// Children of the table: the weekday headers first, then the days row by row,
// as Qt's own item views order them.
constexpr int child_count = columns + rows * columns;

using shared_page = std::shared_ptr<const page::month_page>;

// A day cell reads its texts in the order they stand: "1 甲子 (きのえね)";
// a cell that shows no day reads as empty.
QString spoken_name(const page::day_cell& cell)
{
    QStringList parts;
    for (const page::placed_text* text : {&cell.number, &cell.pair, &cell.reading})
        if (!text->text.isEmpty())
            parts.append(text->text);
    return parts.join(QLatin1Char(' '));
}

int index_of(int row, int column) { return columns + row * columns + column; }

class page_table;

// One weekday header (row -1) or one day of the page. Cells are not
// QObjects: the table creates them on demand and deletes them with itself.
class page_cell final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    page_cell(QWidget* canvas, shared_page page, page::cell_place place)
        : canvas_(canvas)
        , page_(std::move(page))
        , row_(place.row)
        , column_(place.column)
    {
    }

    bool isValid() const override { return !canvas_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        QAccessibleInterface* owner = table();
        return owner ? owner->window() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return table(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    // The name is what the cell shows; the description adds the day's
    // details, worked out only when a reader asks for them.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return is_header() ? page_->headings[static_cast<std::size_t>(column_)].name.text
                               : spoken_name(cell());
        if (t == QAccessible::Description)
            return description();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        if (!canvas_ || !canvas_->isVisible())
            return {};
        const QRect area =
            is_header() ? page_->headings[static_cast<std::size_t>(column_)].area : cell().area;
        return {canvas_->mapToGlobal(area.topLeft()), area.size()};
    }
    QAccessible::Role role() const override
    {
        return is_header() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Like Qt's item views, only the days are table cells.
        if (type == QAccessible::TableCellInterface && !is_header())
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        QAccessibleInterface* owner = table();
        QAccessibleInterface* header = owner ? owner->child(column_) : nullptr;
        return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override
    {
        return canvas_ ? QAccessible::queryAccessibleInterface(canvas_.data()) : nullptr;
    }

    const QWidget* canvas() const { return canvas_.data(); }
    bool is_header() const { return row_ < 0; }
    // Asked from the bridge's own dispatch, so nothing may escape it.
    QString description() const
    {
        QString text;
        run_handler("screen reader description", [this, &text] {
            text = page::details_at(*page_, {row_, column_});
        });
        return text;
    }
    // A day's cell of the page; only for a cell that is not a header.
    const page::day_cell& cell() const
    {
        return page_->cells[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)];
    }

private:
    QPointer<QWidget> canvas_;
    shared_page page_; // the table's, shared so that a cell never outlives it
    int row_;          // -1 for a weekday header
    int column_;
};

class page_table final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    page_table(QWidget* canvas, const page::month_page& page, focused_cell_reader focused_cell)
        : QAccessibleWidget(canvas, QAccessible::Table)
        , page_(std::make_shared<const page::month_page>(page))
        , focused_cell_(std::move(focused_cell))
    {
    }

    // Named by the month, so a reader says which month it is on entering.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && isValid())
            return page_->name;
        return QAccessibleWidget::text(t);
    }

    std::optional<page::cell_place> focused_cell() const
    {
        return isValid() ? focused_cell_() : std::nullopt;
    }

    ~page_table() override
    {
        for (const QAccessible::Id id : cell_ids_)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return child_count; }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= child_count || !isValid())
            return nullptr;
        QAccessible::Id& id = cell_ids_[static_cast<std::size_t>(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(make_cell(index));
        return QAccessible::accessibleInterface(id);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* cell = dynamic_cast<const page_cell*>(child);
        if (!cell || cell->canvas() != widget())
            return -1;
        return cell->is_header() ? cell->columnIndex()
                                 : index_of(cell->rowIndex(), cell->columnIndex());
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!isValid())
            return nullptr;
        const std::optional<page::cell_place> place =
            page::place_at(*page_, widget()->mapFromGlobal(QPoint(x, y)));
        if (!place)
            return nullptr;
        return child(place->row < 0 ? place->column : index_of(place->row, place->column));
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rows || column < 0 || column >= columns)
            return nullptr;
        return child(index_of(row, column));
    }
    QString columnDescription(int column) const override
    {
        return column >= 0 && column < columns
            ? page_->headings[static_cast<std::size_t>(column)].name.text
            : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return columns; }
    int rowCount() const override { return rows; }

    // Nothing on the page can be selected.
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // A canvas never changes its month; a new month comes as a new canvas.
    void modelChange(QAccessibleTableModelChangeEvent*) override { }

private:
    page_cell* make_cell(int index) const
    {
        const page::cell_place place = index < columns
            ? page::cell_place{-1, index}
            : page::cell_place{(index - columns) / columns, (index - columns) % columns};
        return new page_cell(widget(), page_, place);
    }

    shared_page page_;
    focused_cell_reader focused_cell_;
    mutable std::array<QAccessible::Id, child_count> cell_ids_{};
};

QAccessible::State page_cell::state() const
{
    QAccessible::State state;
    state.invisible = !canvas_ || !canvas_->isVisible();
    if (is_header() || !cell().day)
        return state;
    // The keyboard goes only to the days.
    state.focusable = true;
    const auto* owner = static_cast<const page_table*>(table());
    const std::optional<page::cell_place> focused = owner ? owner->focused_cell() : std::nullopt;
    state.focused = focused == page::cell_place{row_, column_};
    return state;
}

} // namespace

QAccessibleInterface* month_table(QWidget* canvas, const page::month_page& page,
                                  focused_cell_reader focused_cell)
{
    return new page_table(canvas, page, std::move(focused_cell));
}

void announce_focused_cell(QWidget* canvas, page::cell_place place)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(canvas, QAccessible::Focus);
    event.setChild(index_of(place.row, place.column));
    QAccessible::updateAccessibility(&event);
}

} // namespace ui
