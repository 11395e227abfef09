/*
 * Builds and runs the item card dialog. The constructor assembles a search bar, a grid of text
 * boxes laid out from the textBoxes() table, a picture box, and three tabs for units, extra
 * barcodes and similar items, then clears the card and applies the opener's request. Data comes in
 * through loadItem, which reads an Item via ItemStore and pushes it into the widgets with
 * showItem; saving goes the other way, with itemOnScreen copying the widgets back over m_item.
 * Reads are wrapped in ArMessages::runOrReport with one shared failure message, and most callers
 * return as soon as it reports a failure. m_item and m_companyGuid are the state the handlers
 * share.
 */
#include "UMat.h"

#include "ItemCardGrid.h"
#include "ItemCardGridModel.h"
#include "UCategory.h"
#include "core/catalogue/ItemDeletion.h"
#include "core/catalogue/ItemPicture.h"
#include "core/db/DbError.h"
#include "core/db/DisplayFormat.h"
#include "core/db/Numbering.h"
#include "ui/kit/ArDialogs.h"
#include "ui/kit/Done_Msg_UT.h"
#include "ui/kit/KeyboardButton.h"
#include "ui/kit/NavigationButtons.h"
#include "ui/kit/ScreenFit.h"
#include "ui/kit/USearchG.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// What each lookup of the card asks the pick list for.
constexpr int PickNameSearch = 74;
constexpr int PickCompany = 81;
constexpr int PickBarcodeUnit = 36;
constexpr int PickSimilarItem = 70;

// The barcode grid has this fixed number of rows. showGrids drops any stored barcodes past it, and
// itemOnScreen returns one entry per grid row, blank rows included.
constexpr int BarcodeRows = 99;
// The picture label is a fixed square of this size. showPicture scales into it less a 4-pixel
// margin, so an image is fitted into 146 by 146 with its aspect kept.
constexpr int PictureSize = 150;

// How a failed read behind the card's searches and moves is reported.
const QString ItemDataFailure = u"تعذر الوصول إلى بيانات المواد"_s;

// Column order of the barcode model. It must match the header list in createBarcodePage and the
// cells list in showGrids. BcUnitGuid and BcGuid are hidden and only carry keys.
enum BarcodeColumn
{
    BcCode,
    BcNotes,
    BcUnit,
    BcUnitGuid,
    BcGuid
};

// Column order of the similar-items model. It must match the header list in createSimilarPage and
// the cells list in showGrids. The last two columns are hidden keys.
enum SimilarColumn
{
    SimName,
    SimForeignName,
    SimNotes,
    SimItemGuid,
    SimGuid
};

// A text box of the card and where it sits: grid row, pair of columns, pairs spanned.
struct TextBox
{
    QString label;
    QString objectName;
    // Pointer to the Item string this box shows and edits. showItem reads through it and
    // itemOnScreen writes through it, so one table drives both directions.
    QString Item::*member;
    // True gives the box the number validator in createBox.
    bool numeric;
    int row;
    // createFieldsGroup puts the caption in grid column 2*pair and the box in column 2*pair+1,
    // spanning 2*span-1 columns. For example, the name entry (pair 0, span 2) goes in column 1 and
    // is three columns wide, reaching under the company box.
    int pair;
    int span;
};

// Order matters: createFieldsGroup takes entry 0 as the code box and entry 1 as the name box.
// chainFocus puts entry 0 first and the others after the company box. Row 0 pair 1 and row 6 pair
// 1 are left free for the company box and the check box placed by hand.
const QList<TextBox>& textBoxes()
{
    static const QList<TextBox> boxes{
        {u"باركود"_s, u"TNo"_s, &Item::code, false, 0, 0, 1},
        {u"اسم المادة"_s, u"TName"_s, &Item::name, false, 1, 0, 2},
        {u"الاسم عند الوزارة"_s, u"TNameEng"_s, &Item::foreignName, false, 2, 0, 2},
        {u"التركيب الدوائي"_s, u"TNamecon"_s, &Item::composition, false, 3, 0, 2},
        {u"المادة"_s, u"matn"_s, &Item::substance, false, 4, 0, 1},
        {u"التركيز"_s, u"focN"_s, &Item::concentration, false, 4, 1, 1},
        {u"الشكل"_s, u"shapn"_s, &Item::shape, false, 5, 0, 1},
        {u"الشكل\nالصيدلاني"_s, u"shapphn"_s, &Item::pharmaceuticalForm, false, 5, 1, 1},
        {u"المحتوى"_s, u"contn"_s, &Item::content, false, 6, 0, 1},
        {u"الحد الاعلى"_s, u"TMax"_s, &Item::maxLimit, true, 7, 0, 1},
        {u"الحد الادنى"_s, u"TMin"_s, &Item::minLimit, true, 7, 1, 1},
    };
    return boxes;
}

bool isEnter(const QKeyEvent* event)
{
    // Both the main Return key and the keypad Enter key count.
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    // AlignLeading follows the layout direction, so in this right-to-left dialog captions hug
    // their right edge.
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
    return label;
}

} // namespace

// A row of the units tab: its caption, the box in each unit column and the value it edits.
struct TMatForm::UnitRow
{
    QString caption;
    // Null for the factor row of unit 1, which gets no box. Every loop over unitRows checks for
    // this before use.
    QLineEdit* UnitBoxes::*box;
    QString ItemUnitEntry::*value;
    // Gets the unit number 1 to 3. For example, the retail row gives "TSalP" for unit 1 and
    // "TSalP2" for unit 2.
    QString (*objectName)(int unit);
};

// Row r of this table sits at grid row r+2 of the units tab, below the column header and the
// default radio button.
const QList<TMatForm::UnitRow>& TMatForm::unitRows()
{
    static const QList<UnitRow> rows{
        {u"اسم الوحدة"_s, &UnitBoxes::name, &ItemUnitEntry::name,
         [](int n) { return u"TU%1"_s.arg(n); }},
        {u"سعر الشراء"_s, &UnitBoxes::purchase, &ItemUnitEntry::purchase,
         [](int n) { return u"TPr%1"_s.arg(n); }},
        {u"سعر المفرق"_s, &UnitBoxes::retail, &ItemUnitEntry::retail,
         [](int n) { return n == 1 ? u"TSalP"_s : u"TSalP%1"_s.arg(n); }},
        {u"نصف الجملة"_s, &UnitBoxes::halfWholesale, &ItemUnitEntry::halfWholesale,
         [](int n) { return u"TPriceH%1"_s.arg(n); }},
        {u"عامل التحويل"_s, &UnitBoxes::factor, &ItemUnitEntry::factor,
         [](int n) { return u"TCon%1"_s.arg(n); }},
    };
    return rows;
}

// The widgets must exist before chainFocus, which needs every pointer. clearCard runs before
// applyRequest so the request's values overwrite the fresh card. For example, an invoice code
// replaces the suggested next code.
TMatForm::TMatForm(TDataMod& dataModule, const HomeFolder& home, const ItemCardRequest& request,
                   QWidget* parent)
    : QDialog(parent), m_data(dataModule), m_home(home), m_request(request)
{
    setWindowTitle(u"بطاقة مادة"_s);
    setLayoutDirection(Qt::RightToLeft);

    auto* top = new QHBoxLayout;
    top->addWidget(createFieldsGroup(), 1);
    top->addWidget(createPictureBox());

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(u"PageControl1"_s);
    m_tabs->addTab(createUnitsPage(), u"الوحدات"_s);
    m_tabs->addTab(createBarcodePage(), u"الباركود"_s);
    m_tabs->addTab(createSimilarPage(), u"مواد مشابهة"_s);

    auto* fields = new QVBoxLayout;
    fields->addWidget(createSearchGroup());
    fields->addLayout(top);
    fields->addWidget(m_tabs, 1);
    auto* layout = new QVBoxLayout(this);
    // Only the field area scrolls; the button row stays outside it and is always visible.
    layout->addWidget(ScreenFit::scrolling(fields), 1);
    layout->addLayout(createButtonRow());
    ScreenFit::limitToScreen(this);
    chainFocus();

    clearCard();
    applyRequest();
}

QLineEdit* TMatForm::createBox(const QString& name, bool numeric)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    // The validator is parented to the box, so it is deleted with it.
    if (numeric)
        box->setValidator(DisplayFormat::numberValidator(true, box));
    return box;
}

QGroupBox* TMatForm::createSearchGroup()
{
    m_codeSearchBox = createBox(u"QNum"_s, false);
    m_codeSearchBox->setPlaceholderText(u"باركود"_s);
    // Lets eventFilter catch Enter here and run the code lookup.
    m_codeSearchBox->installEventFilter(this);

    m_navigation = new QGroupBox;
    m_navigation->setObjectName(u"NavigationGroup"_s);
    auto* navigation = new QHBoxLayout(m_navigation);
    navigation->setContentsMargins(4, 2, 4, 2);
    // The navigation buttons call stepTo with the chosen step.
    navigation->addWidget(
        NavigationButtons::forCard(this, NavigationButtons::Keys::WithAlt, &TMatForm::stepTo));
    navigation->addWidget(m_codeSearchBox);

    m_nameSearchBox = createBox(u"MatName"_s, false);
    m_nameSearchBox->installEventFilter(this);
    // The search icon inside the box runs the same search as pressing Enter.
    connect(m_nameSearchBox->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                       QLineEdit::TrailingPosition),
            &QAction::triggered, this, &TMatForm::searchByName);

    auto* group = new QGroupBox;
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(m_navigation);
    row->addStretch();
    row->addWidget(caption(u"بحث بالاسم"_s));
    row->addWidget(m_nameSearchBox, 1);
    return group;
}

QWidget* TMatForm::createFieldsGroup()
{
    auto* group = new QGroupBox;
    auto* grid = new QGridLayout(group);
    for (const TextBox& field : textBoxes()) {
        QLineEdit* box = createBox(field.objectName, field.numeric);
        m_textBoxes.append({box, field.member});
        grid->addWidget(caption(field.label), field.row, 2 * field.pair);
        grid->addWidget(box, field.row, 2 * field.pair + 1, 1, 2 * field.span - 1);
    }
    // These two pointers rely on the order of textBoxes().
    m_codeBox = m_textBoxes.at(0).first;
    m_nameBox = m_textBoxes.at(1).first;

    m_companyBox = createBox(u"ConMatName"_s, false);
    m_companyBox->installEventFilter(this);
    // Typing drops the chosen key, so a typed name is never saved with an old key. The next Enter
    // in the box then does a lookup instead of moving on.
    connect(m_companyBox, &QLineEdit::textEdited, this, [this] { m_companyGuid.clear(); });
    connect(m_companyBox->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                    QLineEdit::TrailingPosition),
            &QAction::triggered, this, &TMatForm::companyEnter);
    // Opens the category card modally. Nothing is taken back from it; a new company is found
    // afterwards by a lookup.
    m_addCompany = keyboardButton(this, u"+"_s, u"AddCompany"_s, {}, &TMatForm::companyAddClick);
    m_addCompany->setToolTip(u"بطاقة صنف"_s);
    // Width equal to the height makes the button square.
    m_addCompany->setFixedWidth(m_addCompany->sizeHint().height());
    auto* company = new QHBoxLayout;
    company->addWidget(m_companyBox, 1);
    company->addWidget(m_addCompany);
    // The company box takes row 0, columns 2 and 3, beside the one-pair code box.
    grid->addWidget(caption(u"الشركة"_s), 0, 2);
    grid->addLayout(company, 0, 3);

    m_autoRetailPriceCheck = new QCheckBox(u"حساب سعر نت تلقائي"_s);
    m_autoRetailPriceCheck->setObjectName(u"CP"_s);
    // The check box takes row 6, columns 2 and 3, beside the content box.
    grid->addWidget(m_autoRetailPriceCheck, 6, 2, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

QWidget* TMatForm::createPictureBox()
{
    m_picture = new QLabel;
    m_picture->setObjectName(u"ItemPicture"_s);
    m_picture->setFixedSize(PictureSize, PictureSize);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_choosePicture = keyboardButton(this, u"اختيار صورة"_s, u"ChoosePicture"_s, {},
                                     &TMatForm::choosePictureClick);
    m_removePicture = keyboardButton(this, u"حذف الصورة"_s, u"RemovePicture"_s, {},
                                     &TMatForm::removePictureClick);

    auto* box = new QGroupBox(u"الصورة"_s);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    layout->addWidget(m_choosePicture);
    layout->addWidget(m_removePicture);
    layout->addStretch();
    return box;
}

QWidget* TMatForm::createUnitsPage()
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto* defaults = new QButtonGroup(page);
    const QList<UnitRow>& rows = unitRows();
    // Units 1 to 3 fill grid columns 1 to 3; column 0 holds the row captions added below.
    for (int n = 1; n <= 3; ++n) {
        UnitBoxes& unit = m_units[size_t(n - 1)];
        auto* header = new QLabel(ItemStore::unitCaption(n));
        header->setAlignment(Qt::AlignCenter);
        grid->addWidget(header, 0, n);
        unit.isDefault = new QRadioButton(u"افتراضي"_s);
        unit.isDefault->setObjectName(u"CH%1"_s.arg(n));
        // The group is exclusive, so at most one unit is the default. Each button's id is its unit
        // number.
        defaults->addButton(unit.isDefault, n);
        grid->addWidget(unit.isDefault, 1, n);
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const UnitRow& row = rows.at(r);
            // Unit 1 gets no factor box, so its factor pointer stays null.
            if (row.box == &UnitBoxes::factor && n == 1)
                continue;
            // Only the name row takes free text; the price and factor rows get the number
            // validator.
            QLineEdit* box = createBox(row.objectName(n), row.box != &UnitBoxes::name);
            unit.*row.box = box;
            grid->addWidget(box, int(r) + 2, n);
        }
        // textEdited fires only on user typing, not on setText, so loading an item with showUnits
        // never proposes prices.
        connect(unit.purchase, &QLineEdit::textEdited, this, [this, n] { purchaseEdited(n); });
    }
    for (qsizetype r = 0; r < rows.size(); ++r)
        grid->addWidget(caption(rows.at(r).caption), int(r) + 2, 0);
    // An empty stretching row below the last one keeps the rows packed at the top.
    grid->setRowStretch(int(rows.size()) + 2, 1);
    return page;
}

QWidget* TMatForm::createBarcodePage()
{
    m_barcodes =
        new ItemCardGridModel({u"الباركود"_s, u"ملاحظات"_s, u"الوحدة"_s, u"unitguid"_s, u"Guid"_s},
                              BarcodeRows, {BcCode, BcNotes}, this);
    m_barcodeGrid = new ItemCardGrid;
    m_barcodeGrid->setObjectName(u"Strbarcode"_s);
    m_barcodeGrid->setModel(m_barcodes);
    m_barcodeGrid->setColumnHidden(BcUnitGuid, true);
    m_barcodeGrid->setColumnHidden(BcGuid, true);
    m_barcodeGrid->setColumnWidth(BcCode, 200);
    m_barcodeGrid->setColumnWidth(BcNotes, 260);
    m_barcodeGrid->horizontalHeader()->setStretchLastSection(true);
    // A row offers deletion only when it has a code, notes or a unit name. Hidden keys alone do
    // not count.
    m_barcodeGrid->setRowDeletable([this](int row) {
        return m_barcodes->hasAny(row, {BcCode, BcNotes, BcUnit});
    });
    connect(m_barcodeGrid, &ItemCardGrid::enterPressed, this, &TMatForm::barcodeEnter);
    connect(m_barcodeGrid, &ItemCardGrid::deleteRowRequested, this, &TMatForm::barcodeDelete);
    // Erasing the unit clears its name and its hidden key together, so the two never disagree.
    connect(m_barcodeGrid, &ItemCardGrid::erasePressed, this, [this](const QModelIndex& index) {
        if (index.column() == BcUnit)
            m_barcodes->clearCells(index.row(), {BcUnit, BcUnitGuid});
    });
    return m_barcodeGrid;
}

QWidget* TMatForm::createSimilarPage()
{
    m_similar = new ItemCardGridModel(
        {u"الاسم العربي"_s, u"الاسم الاجنبي"_s, u"ملاحظات"_s, u"matguid"_s, u"guid"_s},
        ItemStore::MaxSimilarItems, {SimName, SimForeignName, SimNotes}, this);
    m_similarGrid = new ItemCardGrid;
    m_similarGrid->setObjectName(u"StrSim"_s);
    m_similarGrid->setModel(m_similar);
    m_similarGrid->setColumnHidden(SimItemGuid, true);
    m_similarGrid->setColumnHidden(SimGuid, true);
    m_similarGrid->setColumnWidth(SimName, 240);
    m_similarGrid->setColumnWidth(SimForeignName, 240);
    m_similarGrid->horizontalHeader()->setStretchLastSection(true);
    // The similar item's key counts here, so a row chosen by lookup can be deleted even after its
    // names are cleared.
    m_similarGrid->setRowDeletable([this](int row) {
        return m_similar->hasAny(row, {SimName, SimForeignName, SimNotes, SimItemGuid});
    });
    connect(m_similarGrid, &ItemCardGrid::enterPressed, this, &TMatForm::similarEnter);
    connect(m_similarGrid, &ItemCardGrid::deleteRowRequested, this, &TMatForm::similarDelete);
    return m_similarGrid;
}

QLayout* TMatForm::createButtonRow()
{
    QPushButton* remove = keyboardButton(this, u"حذف"_s, u"Delete"_s, {}, &TMatForm::deleteClick);
    remove->setStyleSheet(u"color: #c00000; font-weight: bold;"_s);
    // Kept so applyRequest can hide New when the card is not browsing.
    m_new = keyboardButton(this, u"جديد"_s, u"New"_s, Qt::CTRL | Qt::Key_N, &TMatForm::newClick);
    auto* row = new QHBoxLayout;
    row->addWidget(
        keyboardButton(this, u"حفظ"_s, u"Save"_s, Qt::CTRL | Qt::Key_S, &TMatForm::saveClick));
    row->addWidget(m_new);
    row->addWidget(remove);
    row->addStretch();
    row->addWidget(exitButton(this, u"Exit"_s));
    return row;
}

// Enter and Tab walk the card in reading order: code, company, names, descriptors, limits, then
// the units column by column.
void TMatForm::chainFocus()
{
    // The code box is the first entry of m_textBoxes, so the loop below starts at 1 to avoid
    // listing it twice.
    QList<QWidget*> chain{m_codeBox, m_companyBox};
    for (qsizetype i = 1; i < m_textBoxes.size(); ++i)
        chain << m_textBoxes.at(i).first;
    chain << m_autoRetailPriceCheck;
    for (const UnitBoxes& unit : m_units) {
        chain << unit.isDefault;
        for (const UnitRow& row : unitRows())
            if (unit.*row.box)
                chain << unit.*row.box;
    }
    chain << m_tabs << m_barcodeGrid << m_similarGrid;
    // Each widget is chained to the one before it, giving one Tab order over the whole list.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void TMatForm::applyRequest()
{
    using Purpose = ItemCardRequest::Purpose;
    // Navigation and New are shown only for Browse and CreateForInvoice; the other purposes keep
    // the card on one item.
    const bool walking =
        m_request.purpose == Purpose::Browse || m_request.purpose == Purpose::CreateForInvoice;
    m_navigation->setVisible(walking);
    m_new->setVisible(walking);
    switch (m_request.purpose) {
    case Purpose::OpenCode:
        // Runs the same lookup as typing a code into the search box and pressing Enter.
        m_codeSearchBox->setText(m_request.code);
        goToCode();
        break;
    case Purpose::NewInCategory:
    case Purpose::CreateForRepair:
        m_companyBox->setText(m_request.categoryName);
        // Presets the company key as well as its name, so Enter in the company box moves on
        // without a lookup.
        m_companyGuid = m_request.categoryGuid;
        break;
    case Purpose::CreateForInvoice:
        // A blank or all-space code keeps the next code suggested by clearCard.
        if (!m_request.code.trimmed().isEmpty())
            m_codeBox->setText(m_request.code.trimmed());
        break;
    case Purpose::Browse:
        break;
    }
}

void TMatForm::clearCard()
{
    // A fresh item replaces m_item, so the picture, delete and navigation code see whatever key
    // newItem gives.
    m_item = ItemStore::newItem();
    showItem(m_item);
    // Suggests the next free code. If the read fails, the code box keeps what showItem put in it.
    ArMessages::runOrReport(ItemDataFailure, [this] { m_codeBox->setText(nextItemCode(m_data)); });
    m_tabs->setCurrentIndex(0);
    m_codeBox->setFocus();
    m_codeBox->selectAll();
}

void TMatForm::loadItem(const QString& itemGuid)
{
    std::optional<Item> item;
    // A failed read leaves the card as it was.
    if (!ArMessages::runOrReport(ItemDataFailure,
                                 [&] { item = ItemStore::load(m_data, itemGuid); }))
        return;
    // An item that is not found empties the card.
    if (!item) {
        clearCard();
        return;
    }
    m_item = *item;
    showItem(m_item);
}

void TMatForm::showItem(const Item& item)
{
    for (const auto& [box, member] : m_textBoxes)
        box->setText(item.*member);
    m_companyBox->setText(item.categoryName);
    // Setting the key marks the shown company as chosen for eventFilter.
    m_companyGuid = item.categoryGuid;
    showUnits(item);
    showGrids(item);
    showPicture();
}

void TMatForm::showUnits(const Item& item)
{
    for (size_t n = 0; n < 3; ++n) {
        const UnitBoxes& unit = m_units[n];
        for (const UnitRow& row : unitRows())
            if (unit.*row.box)
                (unit.*row.box)->setText(item.units[n].*row.value);
        // defaultUnit is 1-based while units is 0-based, so for example defaultUnit 2 checks the
        // radio button of units[1].
        unit.isDefault->setChecked(item.defaultUnit == int(n) + 1);
    }
}

void TMatForm::showGrids(const Item& item)
{
    m_barcodes->clear();
    // Stored barcodes beyond BarcodeRows are not shown, and itemOnScreen does not return them
    // either.
    for (qsizetype row = 0; row < std::min<qsizetype>(item.barcodes.size(), BarcodeRows); ++row) {
        const ItemBarcode& barcode = item.barcodes.at(row);
        const QStringList cells{barcode.code, barcode.notes, barcode.unitName, barcode.unitGuid,
                                barcode.guid};
        for (int column = 0; column < cells.size(); ++column)
            m_barcodes->setCell(int(row), column, cells.at(column));
    }
    m_similar->clear();
    // Similar items are capped at the model's row count, which is ItemStore::MaxSimilarItems.
    for (qsizetype row = 0; row < std::min<qsizetype>(item.similar.size(), m_similar->rowCount());
         ++row) {
        const SimilarItem& similar = item.similar.at(row);
        const QStringList cells{similar.name, similar.foreignName, similar.notes, similar.itemGuid,
                                similar.guid};
        for (int column = 0; column < cells.size(); ++column)
            m_similar->setCell(int(row), column, cells.at(column));
    }
    // Puts each grid's cursor back on the first row's first visible column.
    m_barcodeGrid->moveTo(0, BcCode);
    m_similarGrid->moveTo(0, SimName);
}

Item TMatForm::itemOnScreen() const
{
    // Starting from m_item carries the key and the values the card does not show into the save.
    Item item = m_item;
    for (const auto& [box, member] : m_textBoxes)
        item.*member = box->text();
    item.categoryGuid = m_companyGuid;
    item.categoryName = m_companyBox->text();
    for (size_t n = 0; n < 3; ++n)
        for (const UnitRow& row : unitRows())
            if (m_units[n].*row.box)
                item.units[n].*row.value = (m_units[n].*row.box)->text();
    item.defaultUnit = defaultUnitOnScreen();
    item.barcodes.clear();
    for (int row = 0; row < m_barcodes->rowCount(); ++row)
        item.barcodes << ItemBarcode{m_barcodes->cell(row, BcGuid), m_barcodes->cell(row, BcCode),
                                     m_barcodes->cell(row, BcNotes),
                                     m_barcodes->cell(row, BcUnitGuid),
                                     m_barcodes->cell(row, BcUnit)};
    item.similar.clear();
    for (int row = 0; row < m_similar->rowCount(); ++row)
        item.similar << SimilarItem{
            m_similar->cell(row, SimGuid), m_similar->cell(row, SimItemGuid),
            m_similar->cell(row, SimName), m_similar->cell(row, SimForeignName),
            m_similar->cell(row, SimNotes)};
    return item;
}

int TMatForm::defaultUnitOnScreen() const
{
    // The first checked radio button wins. With none checked, unit 1 is reported as the default.
    for (size_t n = 0; n < 3; ++n)
        if (m_units[n].isDefault->isChecked())
            return int(n) + 1;
    return 1;
}

void TMatForm::showPicture()
{
    // Pictures are filed by item key, so an unsaved item has none and gets no lookup. A QPixmap
    // built from an empty file name is null.
    const bool saved = !m_item.guid.isEmpty();
    const QString file = saved ? ItemPicture::find(m_home.pictureFolder(), m_item.guid) : QString();
    const QPixmap picture(file);
    if (picture.isNull()) {
        m_picture->setPixmap({});
        m_picture->setText(saved ? u"لا توجد صورة"_s : u"احفظ المادة\nلإضافة صورة"_s);
    } else {
        m_picture->setPixmap(picture.scaled(m_picture->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                            Qt::SmoothTransformation));
    }
    // A picture can be chosen only for a saved item. It can be removed only when a file was found.
    m_choosePicture->setEnabled(saved);
    m_removePicture->setEnabled(!file.isEmpty());
}

void TMatForm::keyPressEvent(QKeyEvent* event)
{
    // Enter with any modifier other than the keypad flag goes to QDialog, as do all other keys.
    // For example, Shift+Enter takes the default QDialog path.
    if (!isEnter(event) || (event->modifiers() & ~Qt::KeypadModifier)) {
        QDialog::keyPressEvent(event);
        return;
    }
    // A focused push button is clicked; anywhere else, Enter moves on like Tab instead of
    // triggering the dialog's default button.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
        button->click();
    else
        focusNextChild();
}

// Enter in a lookup box looks its text up instead of moving on.
bool TMatForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent*>(event)))
        return QDialog::eventFilter(watched, event);
    if (watched == m_codeSearchBox)
        goToCode();
    else if (watched == m_nameSearchBox)
        searchByName();
    else if (watched == m_companyBox && !m_companyGuid.isEmpty())
        focusNextChild(); // the company shown is already chosen
    else if (watched == m_companyBox)
        companyEnter();
    else
        return QDialog::eventFilter(watched, event);
    // Returning true consumes the Enter, so neither the box nor the dialog handles it again.
    return true;
}

void TMatForm::goToCode()
{
    QString key;
    if (!ArMessages::runOrReport(ItemDataFailure,
                                 [&] { key = ResolveItemCode(m_data, m_codeSearchBox->text()); }))
        return;
    // UnknownItemCode means the code matched nothing, so the card is emptied for a new item.
    if (key == UnknownItemCode)
        clearCard();
    else
        loadItem(key);
}

void TMatForm::searchByName()
{
    QList<ItemMatch> matches;
    if (!ArMessages::runOrReport(ItemDataFailure, [&] {
            matches = ItemStore::findItems(m_data, m_nameSearchBox->text());
        }))
        return;
    // With no match, both the search text and the card are cleared.
    if (matches.isEmpty()) {
        m_nameSearchBox->clear();
        clearCard();
        return;
    }
    ItemMatch chosen = matches.first();
    // A single match is loaded directly; only several matches open the pick list.
    if (matches.size() > 1) {
        QList<QStringList> rows;
        for (const ItemMatch& match : matches)
            rows << QStringList{match.name, match.guid, match.code};
        const std::optional<PickRow> row = TSearchForm::chooseRow(this, rows, PickNameSearch);
        // Cancelling the pick list, or picking a row with no key, keeps the card as it is.
        if (!row || row->guid().isEmpty())
            return;
        chosen = {row->guid(), row->name(), row->number(), {}};
    }
    m_nameSearchBox->setText(chosen.name);
    loadItem(chosen.guid);
}

void TMatForm::stepTo(CardStep step)
{
    // The step starts from the code and key of the item as loaded, not from unsaved edits in the
    // code box.
    const CardPosition from = CardPosition::shown(m_item.code, m_item.guid);
    std::optional<QString> found;
    const auto read = [&] { found = ItemStore::walk(m_data, step, from); };
    if (ArMessages::runOrReport(ItemDataFailure, read) && found)
        loadItem(*found);
}

void TMatForm::companyEnter()
{
    QList<CompanyMatch> matches;
    if (!ArMessages::runOrReport(ItemDataFailure, [&] {
            matches = ItemStore::findCompanies(m_data, m_companyBox->text());
        }))
        return;
    std::optional<CompanyMatch> chosen;
    // No match clears both the name and the key. One match is taken directly. Several open the
    // pick list, and cancelling it leaves the box untouched.
    if (matches.size() == 1) {
        chosen = matches.first();
    } else if (matches.size() > 1) {
        QList<QStringList> rows;
        for (const CompanyMatch& match : matches)
            rows << QStringList{match.name, match.guid, match.number};
        const std::optional<PickRow> row = TSearchForm::chooseRow(this, rows, PickCompany);
        if (!row)
            return;
        chosen = CompanyMatch{row->guid(), row->name(), row->number()};
    }
    m_companyBox->setText(chosen ? chosen->name : QString());
    m_companyGuid = chosen ? chosen->guid : QString();
    // Focus moves on only after a choice. A lookup started from the icon while the box lacks focus
    // leaves focus where it is.
    if (chosen && m_companyBox->hasFocus())
        focusNextChild();
}

void TMatForm::companyAddClick()
{
    TCategoryForm card(m_data, this);
    card.exec();
}

// With m_autoRetailPriceCheck ticked, typing a purchase price proposes the retail price of
// the same unit.
void TMatForm::purchaseEdited(int unit)
{
    if (!m_autoRetailPriceCheck->isChecked())
        return;
    const UnitBoxes& boxes = m_units[size_t(unit - 1)];
    const std::optional<double> purchase = DisplayFormat::parseNumberOrZero(boxes.purchase->text());
    // Text the parser cannot read leaves the retail box as it is.
    if (purchase)
        boxes.retail->setText(DisplayFormat::number(automaticRetailPrice(*purchase)));
}

void TMatForm::barcodeEnter(const QModelIndex& index)
{
    if (index.column() == BcUnit)
        barcodeUnitPick(index.row());
    else
        m_barcodeGrid->moveTo(index.row() + 1, BcCode);
}

// A unit has its key only once the item is saved; before that there is nothing to choose.
void TMatForm::barcodeUnitPick(int row)
{
    // The list is built from m_item, so unit names typed since the last load or save are not
    // offered yet.
    if (m_item.guid.isEmpty())
        return;
    QList<QStringList> rows;
    for (size_t n = 0; n < 3; ++n) {
        const ItemUnitEntry& unit = m_item.units[n];
        if (!unit.name.isEmpty())
            rows << QStringList{unit.name, unit.guid, QString::number(n + 1), unit.purchase,
                                unit.retail};
    }
    const std::optional<PickRow> chosen = TSearchForm::chooseRow(this, rows, PickBarcodeUnit);
    if (!chosen || chosen->guid().isEmpty())
        return;
    m_barcodes->setCell(row, BcUnit, chosen->name());
    m_barcodes->setCell(row, BcUnitGuid, chosen->guid());
    m_barcodeGrid->moveTo(row + 1, BcCode);
}

// The stored row goes when the card is saved, inside the save's transaction.
void TMatForm::barcodeDelete(int row)
{
    if (ArMessages::askYesNo(u"هل تريد حذف الباركود  "_s))
        m_barcodes->clearCells(row, {BcCode, BcNotes, BcUnit, BcUnitGuid});
}

void TMatForm::similarEnter(const QModelIndex& index)
{
    const int row = index.row();
    // Enter in the notes column moves down. In either name column it looks up items by that
    // column's text.
    if (index.column() == SimNotes) {
        m_similarGrid->moveTo(row + 1, SimName);
        return;
    }
    const auto field = index.column() == SimForeignName ? ItemStore::NameField::ForeignName
                                                        : ItemStore::NameField::Name;
    QList<ItemMatch> matches;
    if (!ArMessages::runOrReport(ItemDataFailure, [&] {
            matches = ItemStore::findItems(m_data, index.data().toString(), field);
        }))
        return;
    std::optional<ItemMatch> chosen;
    // One match is taken directly; several open the pick list, and cancelling it leaves the row
    // untouched. No match clears the names and key but keeps the notes.
    if (matches.size() == 1) {
        chosen = matches.first();
    } else if (matches.size() > 1) {
        QList<QStringList> rows;
        for (const ItemMatch& match : matches)
            rows << QStringList{match.name, match.guid, match.code, match.foreignName};
        const std::optional<PickRow> picked = TSearchForm::chooseRow(this, rows, PickSimilarItem);
        if (!picked)
            return;
        chosen = ItemMatch{picked->guid(), picked->name(), picked->number(), picked->text(3)};
    }
    m_similar->setCell(row, SimName, chosen ? chosen->name : QString());
    m_similar->setCell(row, SimForeignName, chosen ? chosen->foreignName : QString());
    m_similar->setCell(row, SimItemGuid, chosen ? chosen->guid : QString());
    if (chosen)
        m_similarGrid->moveTo(row + 1, SimName);
}

void TMatForm::similarDelete(int row)
{
    if (ArMessages::askYesNo(u"هل تريد حذف المادة المشابهة"_s))
        m_similar->clearCells(row, {SimName, SimForeignName, SimNotes, SimItemGuid});
}

void TMatForm::saveClick()
{
    const Item item = itemOnScreen();
    QString key;
    try {
        key = ItemStore::save(m_data, item);
    } catch (const ItemStore::Refused& refused) {
        ArMessages::information(refused.message());
        return;
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر حفظ المادة: "_s + e.message());
        return;
    }
    // Only a successful save updates the result, with trimmed name and code.
    m_result = {key, item.name.trimmed(), item.code.trimmed()};
    TDone_Msg_Fm::showDone(this);
    // Whether the card closes or empties for the next item depends on the request.
    if (m_request.closesAfterSave())
        accept();
    else
        clearCard();
}

void TMatForm::newClick()
{
    m_nameSearchBox->clear();
    clearCard();
}

void TMatForm::deleteClick()
{
    // An item that was never saved has no key, so there is nothing to delete.
    if (m_item.guid.isEmpty()) {
        ArMessages::information(u"حدد المادة"_s);
        return;
    }
    if (!ArMessages::askYesNo(u"سيتم حذف المادة  هل انت متأكد من الحذف"_s))
        return;
    try {
        ItemStore::remove(m_data, m_item.guid);
    } catch (const ItemDeletion::ItemInUse&) {
        ArMessages::information(ItemDeletion::inUseMessage(m_item.name));
        return;
    } catch (const DbError& e) {
        ArMessages::error(u"تعذر حذف المادة: "_s + e.message());
        return;
    }
    // The picture file is removed only after the record is deleted, and its result is not checked.
    ItemPicture::remove(m_home.pictureFolder(), m_item.guid);
    TDone_Msg_Fm::showDone(this);
    clearCard();
}

void TMatForm::choosePictureClick()
{
    // The choose button is enabled only for saved items, so m_item.guid holds a key here.
    const QString source = QFileDialog::getOpenFileName(
        this, u"اختيار صورة المادة"_s, {}, u"الصور (*.png *.jpg *.jpeg *.bmp *.gif)"_s);
    if (source.isEmpty())
        return;
    // An empty return from replace reports a failure. The picture box is refreshed either way.
    if (ItemPicture::replace(m_home.pictureFolder(), m_item.guid, source).isEmpty())
        ArMessages::error(u"تعذر نسخ الصورة إلى مجلد الصور"_s);
    showPicture();
}

void TMatForm::removePictureClick()
{
    if (!ArMessages::askYesNo(u"هل تريد حذف صورة المادة"_s))
        return;
    // The picture box is refreshed whether or not the removal worked, so it shows what is actually
    // on disk.
    if (!ItemPicture::remove(m_home.pictureFolder(), m_item.guid))
        ArMessages::error(u"تعذر حذف الصورة"_s);
    showPicture();
}
