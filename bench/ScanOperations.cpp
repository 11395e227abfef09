/*
 * Drives one offscreen sale window that all three scan operations share: each returned closure
 * holds the window through a shared_ptr, so it lives as long as the benchmarks keep those
 * closures. A scan sends a code's characters and Enter to the grid's current editor, or to the
 * grid itself, and runs the event loop. It then checks that the scan either counted the item on a
 * line it already had or placed it on a new line. The cycling wrapper hands each call of an
 * operation the next sample from its list.
 */
#include "ScanOperations.h"

#include "core/db/TDataMod.h"
#include "core/documents/InvoiceMode.h"
#include "core/setup/HomeFolder.h"
#include "core/setup/ProgramGlobals.h"
#include "core/users/Permissions.h"
#include "ui/documents/InvoiceLinesModel.h"
#include "ui/documents/URec.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <memory>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// One sale window for all the scans; it starts a new invoice before its grid fills.
class ScanningWindow
{
public:
    ScanningWindow(TDataMod& data, const BenchSetup& setup)
        : m_window(data, HomeFolder(setup.home), m_globals, allFlags(), InvoiceMode::sale())
    {
        m_window.show();
        m_grid = m_window.findChild<QAbstractItemView*>(u"Str"_s);
        if (!m_grid)
            throw std::runtime_error("the invoice window has no line grid");
    }

    // Types the code and Enter into the item cell; the line must be placed.
    void scan(const QString& code)
    {
        // Ten rows short of MaxInvoiceLines a fresh invoice is started, so a long run never fills
        // the grid.
        if (m_grid->currentIndex().row() > MaxInvoiceLines - 10)
            m_window.newInvoice();
        const int linesBefore = lineCount();
        const int row = m_grid->currentIndex().row();
        for (const QChar c : code)
            QTest::keyClick(keyTarget(), char(c.toLatin1()));
        QTest::keyClick(keyTarget(), Qt::Key_Return);
        // The pending events are processed so the line is placed before the checks below read the
        // grid.
        QCoreApplication::processEvents();
        // A scan passes in one of two ways: the item was already on a line, so the count of lines
        // with an item and the cursor's row both stay; or a new line was placed and the cursor
        // moved to the next row.
        const bool counted = lineCount() == linesBefore && m_grid->currentIndex().row() == row;
        const bool placed = m_grid->currentIndex().row() == row + 1;
        if (!counted && !placed)
            throw std::runtime_error("a scanned code was not placed");
    }

private:
    // Every flag from 1 to Permissions::FlagCount is set, so no permission stands in the scan's
    // way.
    static UserFlags allFlags()
    {
        UserFlags flags;
        for (int flag = 1; flag <= Permissions::FlagCount; ++flag)
            flags.set(flag, true);
        return flags;
    }

    QWidget* keyTarget() const
    {
        // While a cell is being edited its editor widget takes the keys; otherwise the grid does.
        QWidget* editor = m_grid->indexWidget(m_grid->currentIndex());
        return editor ? editor : m_grid;
    }

    int lineCount() const
    {
        int count = 0;
        // Lines without an item are left out of the count.
        for (const EntryLine& line : m_window.lines().lines())
            count += line.hasItem() ? 1 : 0;
        return count;
    }

    // Members are built in declaration order, so m_globals exists before m_window's constructor is
    // handed it.
    ProgramGlobals m_globals;
    TRecForm m_window;
    QAbstractItemView* m_grid = nullptr;
};

template <typename T>
std::function<void()> cycling(const QList<T>& samples, std::function<void(const T&)> work)
{
    // The Cycle sits behind a shared_ptr, so every copy of the returned function advances the same
    // one.
    auto cycle = std::make_shared<Cycle<T>>(samples);
    return [cycle, work] { work(cycle->next()); };
}

} // namespace

QList<Operation> scanOperations(TDataMod& data, const BenchSamples& samples,
                                const BenchSetup& setup)
{
    auto window = std::make_shared<ScanningWindow>(data, setup);
    const auto scan = [window](const QString& code) { window->scan(code); };
    // After the first scan of this code on an invoice, its line exists and each further scan is
    // counted on that line.
    const QString repeated = samples.itemCodes.first();
    return {
        {u"scan-code"_s,
         u"Invoice window: an item code scanned, line placed"_s,
         cycling<QString>(samples.itemCodes, scan),
         {}},
        {u"scan-barcode"_s,
         u"Invoice window: an extra barcode scanned, line placed"_s,
         cycling<QString>(samples.barcodes, scan),
         {}},
        {u"scan-again"_s,
         u"Invoice window: the same code again, counted on its line"_s,
         [window, repeated] { window->scan(repeated); },
         {}},
    };
}
