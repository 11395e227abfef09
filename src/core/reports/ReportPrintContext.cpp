/*
 * Holds what bands read while printing: a name index into the current row, running totals per
 * scope, page and line counters, and label overrides. The renderer, a friend, calls beginSection
 * per section, loadRow per source row and setBand before each band, and uses resetTotals and
 * addToTotals as groups open and lines print. Hooks and painters read values, totals and label
 * texts through it. Templates expand each "{name}" and format the result by its own type.
 */
#include "ReportPrintContext.h"

#include "core/db/DisplayFormat.h"

#include <QDate>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

// Only these type ids count as numbers, so a string of digits stays text and is never summed.
bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString numberText(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value.toString();
    // Fifteen significant digits, as sums of prices are meant: 0.1 + 0.2 prints 0.3.
    return DisplayFormat::number(QString::number(number, 'g', 15).toDouble());
}

QString dateText(const QVariant& value)
{
    // A string is read from its first ten characters as an ISO date, so a timestamp string prints
    // as its date; an unparsable value prints as its own text.
    const QDate date = value.typeId() == QMetaType::QString
                           ? QDate::fromString(value.toString().left(10), Qt::ISODate)
                           : value.toDate();
    return date.isValid() ? DisplayFormat::date(date) : value.toString();
}

CellFormat formatOf(const QVariant& value)
{
    if (isNumber(value))
        return CellFormat::Number;
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return CellFormat::Date;
    return CellFormat::Text;
}

} // namespace

ReportPrintContext::ReportPrintContext(const QHash<QString, QString>& labelTexts)
{
    // Preset texts are overrides, replacing their labels' templates from the first band.
    for (auto it = labelTexts.cbegin(); it != labelTexts.cend(); ++it)
        m_labels[it.key()].text = it.value();
}

int ReportPrintContext::fieldIndex(const QString& field) const
{
    return m_fields.value(field.toLower(), -1);
}

QVariant ReportPrintContext::value(const QString& field) const
{
    const int index = fieldIndex(field);
    // No row, an unknown field, or a row shorter than the index all read as NULL.
    if (!m_row || index < 0 || index >= m_row->size())
        return {};
    return m_row->at(index);
}

void ReportPrintContext::setValue(const QString& field, const QVariant& value)
{
    int index = fieldIndex(field);
    // An unknown name is added to the index even with no row loaded, so loadRow pads later rows
    // with a slot for it.
    if (index < 0) {
        index = int(m_fields.size());
        m_fields.insert(field.toLower(), index);
    }
    if (!m_row)
        return;
    if (index >= m_row->size())
        m_row->resize(index + 1);
    (*m_row)[index] = value;
}

void ReportPrintContext::setLabel(const QString& name, const QString& text)
{
    m_labels[name].text = text;
}

void ReportPrintContext::setLabelVisible(const QString& name, bool visible)
{
    m_labels[name].visible = visible;
}

void ReportPrintContext::setLabelColor(const QString& name, const QColor& color)
{
    m_labels[name].color = color;
}

double ReportPrintContext::total(const QString& field) const
{
    const int index = fieldIndex(field);
    // A scope or field never summed gives 0.
    if (m_scope >= m_totals.size() || index < 0 || index >= m_totals[m_scope].size())
        return 0;
    return m_totals[m_scope][index];
}

const ReportPrintContext::LabelState* ReportPrintContext::stateOf(const ReportLabel& label) const
{
    if (label.name.isEmpty())
        return nullptr;
    const auto state = m_labels.constFind(label.name);
    return state == m_labels.cend() ? nullptr : &*state;
}

bool ReportPrintContext::labelVisible(const ReportLabel& label) const
{
    const LabelState* state = stateOf(label);
    return !state || state->visible;
}

QString ReportPrintContext::labelText(const ReportLabel& label) const
{
    const LabelState* state = stateOf(label);
    // A set text, even an empty one, wins over the template; with none the template is expanded
    // against the current band.
    return state && state->text ? *state->text : expand(label.text);
}

QColor ReportPrintContext::labelColor(const ReportLabel& label) const
{
    const LabelState* state = stateOf(label);
    return state && state->color.isValid() ? state->color : label.style.color;
}

QVariant ReportPrintContext::resolve(const QString& name) const
{
    if (name == u"@page"_s)
        return m_page;
    if (name == u"@pages"_s)
        return m_pageCount;
    if (name == u"@line"_s)
        return m_line;
    // "sum:price" is the total of "price" in the current scope.
    if (name.startsWith(u"sum:"_s))
        return total(name.mid(4));
    return value(name);
}

QString ReportPrintContext::expand(const QString& text) const
{
    static const QRegularExpression field(u"\\{([^{}]+)\\}"_s);
    QString out;
    qsizetype done = 0;
    // Text between matches is copied as is. A brace with nothing or another brace inside does not
    // match and stays literal.
    for (auto it = field.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QVariant value = resolve(match.captured(1).trimmed());
        out += QStringView(text).mid(done, match.capturedStart() - done);
        out += format(value, formatOf(value));
        done = match.capturedEnd();
    }
    out += QStringView(text).mid(done);
    return out;
}

QString ReportPrintContext::format(const QVariant& value, CellFormat format)
{
    if (value.isNull())
        return {};
    switch (format) {
    case CellFormat::Number:
        return numberText(value);
    case CellFormat::Date:
        return dateText(value);
    case CellFormat::Text:
        break;
    }
    // A Text column still prints a numeric value in number form.
    return isNumber(value) ? numberText(value) : value.toString();
}

QString ReportPrintContext::cellText(const ReportColumn& column) const
{
    return format(resolve(column.field), column.format);
}

QString ReportPrintContext::totalText(const ReportColumn& column) const
{
    return column.total ? format(total(column.field), CellFormat::Number) : QString();
}

void ReportPrintContext::beginSection(const QStringList& fields, int groupLevels)
{
    m_fields.clear();
    for (const QString& field : fields)
        m_fields.insert(field.toLower(), int(m_fields.size()));
    m_sourceFields = int(fields.size());
    // Index 0 holds the section totals, index n those of group level n.
    m_totals = QList<QList<double>>(groupLevels + 1);
    m_row = nullptr;
    m_scope = 0;
    m_line = 0;
}

void ReportPrintContext::loadRow(QVariantList& row)
{
    // Rows grow to every known field; computed slots past the source fields are cleared so a value
    // set for one row does not carry into the next.
    row.resize(m_fields.size());
    for (qsizetype i = m_sourceFields; i < row.size(); ++i)
        row[i] = QVariant();
    m_row = &row;
}

void ReportPrintContext::setBand(QVariantList* row, int scope)
{
    m_row = row;
    m_scope = scope;
    m_suppressed = false;
}

void ReportPrintContext::resetTotals(int fromScope)
{
    for (int scope = fromScope; scope < m_totals.size(); ++scope)
        m_totals[scope].fill(0);
}

void ReportPrintContext::addToTotals()
{
    if (!m_row)
        return;
    for (QList<double>& totals : m_totals) {
        // Every scope adds the row, so one line counts in its groups' totals and the section total
        // at once; lists grow as computed fields appear.
        if (totals.size() < m_row->size())
            totals.resize(m_row->size());
        for (qsizetype i = 0; i < m_row->size(); ++i)
            if (isNumber(m_row->at(i)))
                totals[i] += m_row->at(i).toDouble();
    }
}
