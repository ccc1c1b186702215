// Office Open XML (.xlsx) and OpenDocument (.ods) workbooks through liborcus. Cells arrive through our
// own import interface, so nothing but the values, their number formats and the sheet names is kept.
#include "imports/Workbook.h"

#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>

#include <QFile>

#include <cctype>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ss = orcus::spreadsheet;

namespace Sheet {

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Whether a number format shows a date: the built-in date formats of Excel (including those of the
// Chinese editions), or a format code with a year or day field outside quotes and brackets.
bool isDateFormat(size_t builtinId, const std::string& code)
{
    // Without a code only the number can tell. The built-in time-only formats 18 to 21 are not in
    // these ranges, so such cells stay numbers.
    if (code.empty())
        return (builtinId >= 14 && builtinId <= 17) || builtinId == 22 || (builtinId >= 27 && builtinId <= 36) ||
               (builtinId >= 50 && builtinId <= 58);
    // Scans the code for a bare y or d: "yyyy-mm-dd" is a date at its first letter, while the d in
    // [Red]0.00 or in 0"d" does not count. An m alone decides nothing, since it stands for minutes
    // as well as months; "h:mm" is therefore no date.
    bool quoted = false;
    int bracket = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        const char ch = code[i];
        if (ch == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        // These three take the following character as a literal, a width or a filler, so it is
        // skipped and can't pass for a date field.
        if (ch == '\\' || ch == '_' || ch == '*') {
            ++i;
            continue;
        }
        if (ch == '[')
            ++bracket;
        else if (ch == ']' && bracket > 0)
            --bracket;
        else if (!bracket && (ch == 'y' || ch == 'Y' || ch == 'd' || ch == 'D'))
            return true;
    }
    return false;
}

// The string pool of the workbook. Cells refer to it by index, so items may only grow at the end
// and must never be reordered or thinned out.
class Strings : public ss::iface::import_shared_strings
{
public:
    std::vector<std::string> items;

    // Gives every string a new index, even a repeated one, because the positions must match the
    // order in which the strings arrive.
    size_t append(std::string_view s) override
    {
        items.emplace_back(s);
        return items.size() - 1;
    }
    // Reuses the index of an equal string that came through add before. Strings from append are
    // not in m_index, so an equal one of those is stored again.
    size_t add(std::string_view s) override
    {
        const std::string key(s);
        auto it = m_index.find(key);
        if (it != m_index.end())
            return it->second;
        const size_t i = append(s);
        m_index.emplace(key, i);
        return i;
    }
    void set_segment_font(size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    // Text with mixed formatting arrives in pieces; they are joined here and become one plain
    // string in commit_segments.
    void append_segment(std::string_view s) override { m_segments += s; }
    size_t commit_segments() override
    {
        const size_t i = append(m_segments);
        // Without this the next formatted string would begin with the text of this one.
        m_segments.clear();
        return i;
    }

private:
    std::unordered_map<std::string, size_t> m_index;
    std::string m_segments;
};

// Only the number formats matter: they tell a date from a plain number.
class Styles : public ss::iface::import_styles
{
public:
    // Whether cell format `xf` shows dates.
    bool isDate(size_t xf) const { return xf < m_xfDate.size() && m_xfDate[xf]; }

    void set_font_count(size_t) override {}
    void set_font_bold(bool) override {}
    void set_font_italic(bool) override {}
    void set_font_name(std::string_view) override {}
    void set_font_size(double) override {}
    void set_font_underline(ss::underline_t) override {}
    void set_font_underline_width(ss::underline_width_t) override {}
    void set_font_underline_mode(ss::underline_mode_t) override {}
    void set_font_underline_type(ss::underline_type_t) override {}
    void set_font_underline_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    void set_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    void set_strikethrough_style(ss::strikethrough_style_t) override {}
    void set_strikethrough_type(ss::strikethrough_type_t) override {}
    void set_strikethrough_width(ss::strikethrough_width_t) override {}
    void set_strikethrough_text(ss::strikethrough_text_t) override {}
    // Fonts, like fills, borders and the other unused records, are only counted: each commit
    // returns the zero-based index of its record although nothing of it is kept.
    size_t commit_font() override { return m_fonts++; }
    void set_fill_count(size_t) override {}
    void set_fill_pattern_type(ss::fill_pattern_t) override {}
    void set_fill_fg_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    void set_fill_bg_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t) override {}
    size_t commit_fill() override { return m_fills++; }
    void set_border_count(size_t) override {}
    void set_border_style(ss::border_direction_t, ss::border_style_t) override {}
    void set_border_color(ss::border_direction_t, ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                          ss::color_elem_t) override
    {
    }
    void set_border_width(ss::border_direction_t, double, orcus::length_unit_t) override {}
    size_t commit_border() override { return m_borders++; }
    void set_cell_hidden(bool) override {}
    void set_cell_locked(bool) override {}
    void set_cell_print_content(bool) override {}
    void set_cell_formula_hidden(bool) override {}
    size_t commit_cell_protection() override { return m_protections++; }

    void set_number_format_count(size_t) override {}
    void set_number_format_identifier(size_t id) override
    {
        m_nfId = id;
        // Zero is a possible identifier, so a separate flag tells whether one was given.
        m_nfHasId = true;
    }
    void set_number_format_code(std::string_view s) override { m_nfCode = s; }
    size_t commit_number_format() override
    {
        // .xlsx numbers its formats itself (cell formats refer to that number); .ods refers to the
        // order they were committed in. Both are kept.
        const size_t index = m_formatsInOrder.size();
        // A format with identifier 164 that is committed first is found under 164 in m_formatsById
        // and under 0 in m_formatsInOrder; formatIsDate picks the one that fits the file type.
        m_formatsInOrder.push_back(m_nfCode);
        if (m_nfHasId)
            m_formatsById[m_nfId] = m_nfCode;
        // Code and flag are reset so that a following format which sets only one of them doesn't
        // inherit the other.
        m_nfCode.clear();
        m_nfHasId = false;
        return index;
    }

    void set_cell_xf_count(size_t) override {}
    void set_cell_style_xf_count(size_t) override {}
    void set_dxf_count(size_t) override {}
    void set_xf_font(size_t) override {}
    void set_xf_fill(size_t) override {}
    void set_xf_border(size_t) override {}
    void set_xf_protection(size_t) override {}
    void set_xf_number_format(size_t index) override { m_xfFormat = index; }
    void set_xf_style_xf(size_t) override {}
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(ss::hor_alignment_t) override {}
    void set_xf_vertical_alignment(ss::ver_alignment_t) override {}
    // Decides date or not at once and keeps just that answer; the position in m_xfDate is the xf
    // index that cells refer to. A number format committed after this call has no effect on it, so
    // the number formats must come first.
    size_t commit_cell_xf() override
    {
        m_xfDate.push_back(formatIsDate(m_xfFormat));
        m_xfFormat = 0;
        return m_xfDate.size() - 1;
    }
    // Style and differential formats set their number format through the same m_xfFormat. They
    // must reset it, or the next cell format could take it over, and they stay out of m_xfDate,
    // whose indexes belong to cell formats alone.
    size_t commit_cell_style_xf() override
    {
        m_xfFormat = 0;
        return m_styleXfs++;
    }
    size_t commit_dxf() override
    {
        m_xfFormat = 0;
        return m_dxfs++;
    }

    void set_cell_style_count(size_t) override {}
    void set_cell_style_name(std::string_view) override {}
    void set_cell_style_xf(size_t) override {}
    void set_cell_style_builtin(size_t) override {}
    void set_cell_style_parent_name(std::string_view) override {}
    size_t commit_cell_style() override { return m_cellStyles++; }

    // Selects the lookup in formatIsDate, so it has to be set before the first cell format is
    // committed; Factory does so in its constructor.
    bool ods = false;

private:
    bool formatIsDate(size_t format) const
    {
        // For .ods the number is a position in commit order. One out of range is no date, and the
        // 0 passed on keeps an empty code from matching a built-in date format.
        if (ods)
            return format < m_formatsInOrder.size() && isDateFormat(0, m_formatsInOrder[format]);
        // For .xlsx an identifier without a code of its own is taken as built in: 14 is not in the
        // map, goes on with an empty code and counts as a date.
        auto it = m_formatsById.find(format);
        return isDateFormat(format, it == m_formatsById.end() ? std::string() : it->second);
    }

    std::map<size_t, std::string> m_formatsById;
    std::vector<std::string> m_formatsInOrder;
    std::vector<bool> m_xfDate;
    size_t m_nfId = 0;
    bool m_nfHasId = false;
    std::string m_nfCode;
    size_t m_xfFormat = 0;
    size_t m_fonts = 0, m_fills = 0, m_borders = 0, m_protections = 0, m_styleXfs = 0, m_dxfs = 0, m_cellStyles = 0;
};

struct Settings : public ss::iface::import_global_settings
{
    // The day from which serial numbers count, unless the file sets another. applyFormats reads it
    // after the whole file is in, so it may arrive at any time during the read.
    int originYear = 1899, originMonth = 12, originDay = 30;
    ss::formula_grammar_t grammar = ss::formula_grammar_t::xlsx;

    void set_origin_date(int year, int month, int day) override
    {
        originYear = year;
        originMonth = month;
        originDay = day;
    }
    void set_default_formula_grammar(ss::formula_grammar_t g) override { grammar = g; }
    ss::formula_grammar_t get_default_formula_grammar() const override { return grammar; }
    void set_character_set(orcus::character_set_t) override {}
};

// A1 references ("B3", "$B$3", "A1:C9"), which .xlsx uses for dimensions and merged cells.
class References : public ss::iface::import_reference_resolver
{
public:
    // Reads the letters as a number in base 26 with A as 1, then the digits, and makes both
    // zero-based: "$AB$12" gives 1 * 26 + 2 = 28, so column 27, and row 11. The dollar signs are
    // passed over.
    ss::src_address_t resolve_address(std::string_view address) override
    {
        ss::src_address_t a{0, 0, 0};
        size_t i = 0;
        int col = 0, row = 0;
        while (i < address.size() && (address[i] == '$' || std::isalpha(static_cast<unsigned char>(address[i])))) {
            if (address[i] != '$')
                col = col * 26 + (std::toupper(static_cast<unsigned char>(address[i])) - 'A' + 1);
            ++i;
        }
        while (i < address.size() && (address[i] == '$' || std::isdigit(static_cast<unsigned char>(address[i])))) {
            if (address[i] != '$')
                row = row * 10 + (address[i] - '0');
            ++i;
        }
        // A reference without letters or digits leaves 0 here, which would turn into -1; it is
        // held at the first column or row.
        a.column = std::max(col - 1, 0);
        a.row = std::max(row - 1, 0);
        return a;
    }
    // Both ends are inclusive: "A1:C9" runs from row 0, column 0 to row 8, column 2. A single
    // address is a range whose two ends are the same.
    ss::src_range_t resolve_range(std::string_view range) override
    {
        const size_t colon = range.find(':');
        ss::src_range_t r;
        r.first = resolve_address(range.substr(0, colon));
        r.last = colon == std::string_view::npos ? r.first : resolve_address(range.substr(colon + 1));
        return r;
    }
};

// Formula needs only a reference to the sheet here; its commit touches the sheet's cells and is
// therefore defined after OrcusSheet.
class OrcusSheet;

// A formula cell keeps the result the file stored with it; formulas are not evaluated again.
class Formula : public ss::iface::import_formula
{
public:
    explicit Formula(OrcusSheet& sheet) : m_sheet(sheet) {}
    void set_position(ss::row_t row, ss::col_t col) override
    {
        m_row = row;
        m_col = col;
        // One Formula object serves all formula cells of a sheet, so the old result is dropped
        // here; otherwise a formula stored without a result would show that of the cell before.
        m_cell = Cell();
    }
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(size_t) override {}
    void set_result_string(std::string_view value) override
    {
        m_cell.kind = Kind::Text;
        m_cell.text = qs(value);
    }
    void set_result_value(double value) override
    {
        m_cell.kind = Kind::Number;
        m_cell.number = value;
        m_cell.text = numberText(value);
    }
    // Booleans become the texts TRUE and FALSE, the same as in OrcusSheet::set_bool, so a computed
    // one can't be told from a typed one.
    void set_result_bool(bool value) override
    {
        m_cell.kind = Kind::Text;
        m_cell.text = value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    void set_result_empty() override { m_cell = Cell(); }
    void commit() override;

private:
    OrcusSheet& m_sheet;
    ss::row_t m_row = 0;
    ss::col_t m_col = 0;
    Cell m_cell;
};

// Collects the cells of one worksheet in raw and the format ranges in m_formats. The two are
// joined only in applyFormats, so it doesn't matter whether a cell's value or its format arrives
// first. The sheet keeps a reference to the string pool, which has to outlive it.
class OrcusSheet : public ss::iface::import_sheet
{
public:
    OrcusSheet(const QString& name, const Strings& strings) : m_strings(strings), m_formula(*this) { raw.name = name; }

    RawSheet raw;

    ss::iface::import_formula* get_formula() override { return &m_formula; }

    // The text is kept as it stands, even when it looks like a number or a date.
    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override
    {
        Cell c;
        c.kind = Kind::Text;
        c.text = qs(s);
        raw.set(row, col, std::move(c));
    }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t sindex) override
    {
        Cell c;
        c.kind = Kind::Text;
        // The text is looked up now, so the pool must be filled before the cells arrive. An
        // unknown index leaves an empty text, which tableFrom later treats as an empty cell.
        if (sindex < m_strings.items.size())
            c.text = qs(m_strings.items[sindex]);
        raw.set(row, col, std::move(c));
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override
    {
        Cell c;
        c.kind = Kind::Number;
        c.number = value;
        c.text = numberText(value);
        raw.set(row, col, std::move(c));
    }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override
    {
        Cell c;
        c.kind = Kind::Text;
        c.text = value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        raw.set(row, col, std::move(c));
    }
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour, int minute,
                       double second) override
    {
        // The cell is a Date from the start, so applyFormats, which converts Numbers only, leaves
        // it alone.
        raw.set(row, col, dateCell(year, month, day, hour, minute, second));
    }
    void set_format(ss::row_t row, ss::col_t col, size_t xf) override { m_formats.push_back({row, col, row, col, xf}); }
    void set_format(ss::row_t r1, ss::col_t c1, ss::row_t r2, ss::col_t c2, size_t xf) override
    {
        m_formats.push_back({r1, c1, r2, c2, xf});
    }
    // Repeats a cell into the `size` rows below it: row 2 with size 3 fills rows 3, 4 and 5. When
    // the source cell was never set up in the grid there is nothing to repeat.
    void fill_down_cells(ss::row_t row, ss::col_t col, ss::row_t size) override
    {
        if (row < 0 || row >= raw.grid.size() || col < 0 || col >= raw.grid[row].size())
            return;
        // A copy and not a reference, because set may resize the grid and move the cell while it
        // is being repeated.
        const Cell c = raw.grid[row][col];
        for (ss::row_t r = row + 1; r <= row + size; ++r)
            raw.set(r, col, c);
    }
    // The row and column limits of an .xlsx worksheet; the grid itself grows only with the cells
    // that are set.
    ss::range_size_t get_sheet_size() const override { return {1048576, 16384}; }

    // Numbers shown through a date format are dates.
    void applyFormats(const Styles& styles, const Settings& settings)
    {
        for (const Format& f : m_formats) {
            if (!styles.isDate(f.xf))
                continue;
            // The range is cut to the cells that exist, so a format laid over a whole column costs
            // no more than the rows in use and creates no cells.
            for (ss::row_t r = std::max(f.r1, 0); r <= f.r2 && r < raw.grid.size(); ++r) {
                QList<Cell>& row = raw.grid[r];
                // Texts under a date format stay texts. A converted cell is no longer a Number, so
                // a second date range over it can't convert it again.
                for (ss::col_t c = std::max(f.c1, 0); c <= f.c2 && c < row.size(); ++c)
                    if (row[c].kind == Kind::Number)
                        row[c] = dateCellFromSerial(row[c].number, settings.originYear, settings.originMonth,
                                                    settings.originDay);
            }
        }
    }

private:
    // A block of cells with one cell format: zero-based corners, both included. A single cell has
    // equal corners.
    struct Format
    {
        ss::row_t r1;
        ss::col_t c1;
        ss::row_t r2;
        ss::col_t c2;
        size_t xf;
    };
    const Strings& m_strings;
    Formula m_formula;
    std::vector<Format> m_formats;
};

void Formula::commit()
{
    m_sheet.raw.set(m_row, m_col, m_cell);
}

// The object through which orcus delivers a workbook. It owns the settings, strings, styles and
// sheets and hands out bare pointers to them, so it must live as long as the reader. Once the read
// is complete, take passes the sheets on.
class Factory : public ss::iface::import_factory
{
public:
    explicit Factory(bool ods) { m_styles.ods = ods; }

    ss::iface::import_global_settings* get_global_settings() override { return &m_settings; }
    ss::iface::import_shared_strings* get_shared_strings() override { return &m_strings; }
    ss::iface::import_styles* get_styles() override { return &m_styles; }
    ss::iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override
    {
        return &m_references;
    }
    ss::iface::import_sheet* append_sheet(ss::sheet_t, std::string_view name) override
    {
        // Each sheet is allocated on its own, so the pointer returned here, and the sheet
        // reference inside its Formula, stay valid when the vector grows.
        m_sheets.push_back(std::make_unique<OrcusSheet>(qs(name), m_strings));
        return m_sheets.back().get();
    }
    ss::iface::import_sheet* get_sheet(std::string_view name) override
    {
        const QString n = qs(name);
        for (auto& s : m_sheets)
            if (s->raw.name == n)
                return s.get();
        return nullptr;
    }
    ss::iface::import_sheet* get_sheet(ss::sheet_t index) override
    {
        return index >= 0 && size_t(index) < m_sheets.size() ? m_sheets[size_t(index)].get() : nullptr;
    }
    void finalize() override {}

    // To be called after the read, when styles and origin date are final: numbers under date
    // formats become dates, then the cells are moved out in sheet order. The list is cleared
    // because the sheets are left without their cells.
    void take(QList<RawSheet>& out)
    {
        for (auto& s : m_sheets) {
            s->applyFormats(m_styles, m_settings);
            out.append(std::move(s->raw));
        }
        m_sheets.clear();
    }

private:
    Settings m_settings;
    Strings m_strings;
    Styles m_styles;
    References m_references;
    std::vector<std::unique_ptr<OrcusSheet>> m_sheets;
};

} // namespace

// Sheets reach `out` only after the whole file was read; on failure it is unchanged.
bool readOrcus(const QString& path, bool ods, QList<RawSheet>& out, QString* error)
{
    Factory factory(ods);
    try {
        const std::string file = QFile::encodeName(path).toStdString();
        if (ods) {
            orcus::orcus_ods reader(&factory);
            reader.read_file(file);
        } else {
            orcus::orcus_xlsx reader(&factory);
            reader.read_file(file);
        }
    } catch (const std::exception& e) {
        if (error) {
            *error = QString::fromLocal8Bit(e.what());
            // An exception may carry no text, and the user should still get a reason.
            if (error->isEmpty())
                *error = QStringLiteral("文件内容不完整或已经损坏");
        }
        return false;
    }
    factory.take(out);
    return true;
}

} // namespace Sheet
