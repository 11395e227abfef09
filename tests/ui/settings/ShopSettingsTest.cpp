/*
 * Tests the shop settings. The print header lives in a single Address00 row that each save
 * replaces. The general settings form updates the caller's ProgramGlobals at once and leaves
 * options it does not show unchanged. The print layout file Printer.txt in the home folder is read
 * one line per side, falling back to defaults. Unlike the schema fixtures, the database is
 * provisioned from the default boot script.
 */
#include "core/setup/ShopSettings.h"

#include "core/db/DbQuery.h"
#include "core/schema/BootScript.h"
#include "core/setup/Provisioning.h"
#include "support/EngineTest.h"
#include "ui/settings/UGeneral.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

class ShopSettingsTest : public EngineTest
{
protected:
    void prepareDatabase() override
    {
        Provisioning::provision(*data, BootScript::readMasked(BootScript::defaultPath()),
                                u"pelux"_s);
    }
};

TEST_P(ShopSettingsTest, PrintHeaderIsCreatedThenReplacedAndReachesTheGlobals)
{
    // A freshly provisioned database has no header, so reading it yields a default-constructed
    // PrintHeader.
    EXPECT_EQ(ShopSettings::readPrintHeader(*data), ShopSettings::PrintHeader{});
    ShopSettings::savePrintHeader(*data, {u"صيدلية الأمل"_s, u"حمص"_s, u"شكرا"_s, QString()});
    ShopSettings::savePrintHeader(*data, {u"صيدلية النور"_s, u"حماة"_s, QString(), u"٢"_s});
    // Two saves leave one row: the second replaced the first instead of adding another.
    EXPECT_EQ(scalar(db(), u"select count(*) from Address00"_s).toInt(), 1);
    const ShopSettings::PrintHeader expected{u"صيدلية النور"_s, u"حماة"_s, QString(), u"٢"_s};
    EXPECT_EQ(ShopSettings::readPrintHeader(*data), expected);
    // The header's first field reaches the program globals as the address.
    EXPECT_EQ(Provisioning::loadGlobals(*data).address, u"صيدلية النور"_s);
}

TEST_P(ShopSettingsTest, GeneralSettingsTakeEffectAtOnceAndKeepTheOtherOptions)
{
    // Set before the form opens so the reload can show that Save leaves TablesCount at 9.
    data->query(u"update Option_Table set TablesCount=9"_s).exec();
    ProgramGlobals globals = Provisioning::loadGlobals(*data);
    TGeneral_Form form(*data, globals);
    form.findChild<QCheckBox*>(u"CH1"_s)->setChecked(true);
    // Closes whatever modal notice the Save click opens, from inside that notice's loop.
    QTimer::singleShot(0, [] {
        if (QWidget* notice = QApplication::activeModalWidget())
            notice->close();
    });
    form.findChild<QPushButton*>(u"Save"_s)->click();
    // The globals passed by reference change immediately: checking CH1 sets autoPublicPrices to 1,
    // while purchasePriceFollowsLast stays 0.
    EXPECT_EQ(globals.autoPublicPrices, 1);
    EXPECT_EQ(globals.purchasePriceFollowsLast, 0);
    const ProgramGlobals reloaded = Provisioning::loadGlobals(*data);
    EXPECT_EQ(reloaded.autoPublicPrices, 1);
    EXPECT_EQ(reloaded.tablesCount, 9);
}

VX_INSTANTIATE_ENGINE_TESTS(ShopSettingsTest);

// The file's first line sets the purchase layout and the second the sale layout, with 0 meaning
// HalfSheet, 1 Roll and 2 FullSheet. A missing file, a missing line, an out-of-range number such
// as 7 or -1, or a non-number falls back to HalfSheet for purchases and Roll for sales.
// Surrounding spaces and "\r" are ignored, so " 1 \r\n2\r\n" gives Roll and FullSheet.
TEST(PrintLayoutFile, MissingShortOrOddLinesFallBackPerSide)
{
    using ShopSettings::PaperLayout;
    const struct
    {
        std::optional<QByteArray> content;
        PaperLayout purchase, sale;
    } cases[] = {
        {std::nullopt, PaperLayout::HalfSheet, PaperLayout::Roll},
        {QByteArray(), PaperLayout::HalfSheet, PaperLayout::Roll},
        {QByteArray("2\n"), PaperLayout::FullSheet, PaperLayout::Roll},
        {QByteArray("7\n-1\n"), PaperLayout::HalfSheet, PaperLayout::Roll},
        {QByteArray(" 1 \r\n2\r\n"), PaperLayout::Roll, PaperLayout::FullSheet},
        {QByteArray("x\n0\n"), PaperLayout::HalfSheet, PaperLayout::HalfSheet},
    };
    for (const auto& c : cases) {
        // A fresh temporary folder for each case, so an earlier case's file can never be read.
        QTemporaryDir dir;
        const HomeFolder home(dir.path());
        if (c.content) {
            QFile file(home.file(u"Printer.txt"_s));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.content);
        }
        const ShopSettings::PrintLayout layout = ShopSettings::readPrintLayout(home);
        EXPECT_EQ(layout.purchase, c.purchase) << c.content.value_or("(none)").toStdString();
        EXPECT_EQ(layout.sale, c.sale) << c.content.value_or("(none)").toStdString();
    }
}

TEST(PrintLayoutFile, WrittenChoicesReadBack)
{
    QTemporaryDir dir;
    const HomeFolder home(dir.path());
    const ShopSettings::PrintLayout layout{ShopSettings::PaperLayout::FullSheet,
                                           ShopSettings::PaperLayout::HalfSheet};
    // Whatever writePrintLayout stores, readPrintLayout parses back to the same two choices.
    ShopSettings::writePrintLayout(home, layout);
    EXPECT_EQ(ShopSettings::readPrintLayout(home), layout);
}
