/*
 * Holds the main window's whole menu tree, its top quick-button bar and its bottom shortcut row as
 * static data keyed by MenuCode names. Each Menu carries its Module. Each Item carries a caption,
 * an optional shortcut, a hidden flag and optional children, which make it a submenu. A Button
 * refers to a menu item through that item's name in action, so the window can tie the button to
 * the item's QAction. Each table is built on its first call and returned by const reference for
 * the rest of the program's life.
 */
#include "MainMenuLayout.h"

#include "core/users/MenuCodes.h"

using namespace Qt::Literals::StringLiterals;

namespace MainMenuLayout {

namespace {

// Shorthand for an item that is still built and registered by the window but starts with its
// visibility turned off.
Item hidden(const QString& name, const QString& caption)
{
    // Brace initialisation leaves the shortcut and the children empty, so a hidden item made here
    // is always a plain leaf.
    return {name, caption, true};
}

// Item fields are filled in declaration order (name, caption, hidden, shortcut, children), so a
// submenu entry must spell out false and {} before its children list.
QList<Menu> buildMenus()
{
    // The order of this list is the order of menus on the menu bar, and the order of items is the
    // order within each menu; a menu whose Module is not Pharmacy is shown or hidden by the window
    // as a group with the other modules.
    return {
        {MenuCode::FileMenu,
         u"ملف"_s,
         Module::Pharmacy,
         {{MenuCode::UserPermissions, u"سماحيات المستخدمين"_s},
          {MenuCode::LogIn, u"تسجيل الدخول"_s, false, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M)},
          {MenuCode::BackupMenu,
           u"نسخ احتياطي"_s,
           false,
           {},
           {{MenuCode::BackupToDisk, u"نسخ إلى القرص الصلب"_s},
            {MenuCode::RestoreFromDisk, u"استرجاع من القرص الصلب"_s}}},
          {MenuCode::Exit, u"خروج"_s}}},
        {MenuCode::BasicEntriesMenu,
         u"ادخالات اساسية"_s,
         Module::Pharmacy,
         {{MenuCode::SupplierCard, u"بطاقة مورد"_s},
          {MenuCode::CustomerCard, u"بطاقة زبون"_s},
          hidden(MenuCode::ItemTree, u"شجرة المواد"_s),
          {MenuCode::ItemCard, u"بطاقة مادة"_s},
          hidden(MenuCode::CategoryCard, u"بطاقة صنف"_s),
          {MenuCode::StoreCard, u"بطاقة صيدلية"_s},
          {MenuCode::ExpenseKinds, u"إضافة نثريات"_s},
          {MenuCode::Currencies, u"العملة"_s},
          {MenuCode::ShopInformation, u"معلومات المخزن"_s},
          {MenuCode::LinkAccounts, u"ربط حساب"_s},
          {MenuCode::Insurers, u"شركات التأمين"_s}}},
        {MenuCode::OperationsMenu,
         u"عمليات"_s,
         Module::Pharmacy,
         {{MenuCode::OpeningStock, u"بضاعة اول مدة"_s},
          {MenuCode::InstallmentPayments, u"تسديد دفعات"_s},
          {MenuCode::CashBoxAdjustment, u"زيادة / انقاص الصندوق"_s},
          hidden(MenuCode::StoreTransfer, u"حركة مناقلة"_s),
          {MenuCode::BalanceCarryOver, u"تدوير ارصدة"_s},
          {MenuCode::ItemPriceChange, u"زيادة /انقاص اسعار المواد"_s},
          {MenuCode::DollarPriceUpdate, u"تعديل اسعار حسب الدولار"_s},
          {MenuCode::CategoryItemSearch, u"بحث"_s}}},
        {MenuCode::InvoicesMenu,
         u"فواتير"_s,
         Module::Pharmacy,
         {{MenuCode::PurchaseInvoice, u"فاتورة شراء"_s},
          {MenuCode::SaleInvoice, u"فاتورة مبيع"_s},
          {MenuCode::PurchaseReturn, u"مرتجع شراء"_s},
          {MenuCode::SaleReturn, u"مرتجع مبيع"_s},
          {MenuCode::SundryInvoices, u"فواتير نثرية"_s},
          {MenuCode::PurchaseOrder, u"طلبية شراء"_s},
          {MenuCode::SaleOrder, u"طلبية مبيع"_s}}},
        {MenuCode::RepairMenu,
         u"صيانة الكترونيات"_s,
         Module::Repair,
         {{MenuCode::RepairCardSearch, u"بحث عن بطاقة صيانة"_s},
          {MenuCode::NewRepairCard, u"بطاقة صيانة جديدة"_s},
          {MenuCode::RepairFaults, u"بطاقة أعطال"_s},
          {MenuCode::RepairTechnicians, u"بطاقة فني"_s},
          {MenuCode::RepairWorks, u"بطاقة الاعمال"_s},
          {MenuCode::RepairReportsMenu,
           u"تقارير الصيانات"_s,
           false,
           {},
           {{MenuCode::RepairWorksByState, u"تقرير بالاعمال حسب حالة البطاقة"_s},
            {MenuCode::TechnicianDues, u"مستحقات الفني"_s},
            {MenuCode::CustomerRepairWorks, u"تقرير باعمال زبون"_s},
            {MenuCode::RepairPartsExpenses, u"اجمالي مصروفات قطع الصيانة"_s},
            {MenuCode::RepairProfits, u"تقرير بالارباح"_s}}},
          {MenuCode::RepairSettings, u"اعدادات"_s},
          hidden(MenuCode::RepairPartsPurchase, u"فاتورة شراء قطع صيانة"_s)}},
        {MenuCode::RestaurantMenu,
         u"ادارة مطاعم"_s,
         Module::Restaurant,
         {{MenuCode::RestaurantTables, u"استعراض الطاولات"_s},
          {MenuCode::FoodOrderBill, u"فاتورة طلبية"_s},
          {MenuCode::RestaurantItemMaking, u"تصنيع مواد"_s},
          {MenuCode::PostFoodBills, u"ترحيل الفواتير الى المحاسبة"_s},
          {MenuCode::RestaurantSettings, u"اعدادات"_s},
          {MenuCode::RestaurantReportsMenu,
           u"تقارير"_s,
           false,
           {},
           {{MenuCode::RestaurantSales, u"حساب المبيعات"_s},
            {MenuCode::FoodBillBrowse, u"استعراض الفواتير"_s}}}}},
        {MenuCode::ManufacturingMenu,
         u"تصنيع"_s,
         Module::Manufacturing,
         {{MenuCode::ConversionRuns, u"تصنيع مواد"_s},
          {MenuCode::ManufacturingSettings, u"اعدادات"_s},
          {MenuCode::ManufacturingReportsMenu,
           u"تقارير"_s,
           false,
           {},
           {{MenuCode::ConversionRunsReport, u"عمليات التصنيع "_s}}}}},
        {MenuCode::ReportsMenu,
         u"تقارير"_s,
         Module::Pharmacy,
         {{MenuCode::ItemQuantities, u"كميات المواد"_s},
          {MenuCode::ItemMovement, u"حركة مادة"_s},
          {MenuCode::CashBoxMovement, u"حركة الصندوق"_s},
          {MenuCode::PartyAccount, u"حساب زبون/مورد"_s},
          {MenuCode::DeferredInvoices, u"فواتير اجلة"_s},
          {MenuCode::GeneralPurchasesReport, u"تقرير عام بالمشتريات"_s},
          {MenuCode::YearlySalesReport, u"تقرير سنوي بالمبيعات"_s},
          hidden(MenuCode::InventoryBySupplier, u"Invetory Suplier"_s),
          hidden(MenuCode::InventoryToOrder, u"Inventory To Order"_s),
          hidden(MenuCode::AllItemsMovement, u"حركة المادة"_s),
          hidden(MenuCode::SingleItemMovement, u"حركة مادة واحدة"_s),
          hidden(MenuCode::ComprehensiveSalesReport, u"تقرير شامل"_s),
          {MenuCode::ProfitReport, u"تقرير بالارباح"_s},
          {MenuCode::MostLeastMovedItems, u"اكثر/ اقل حركة مواد"_s},
          {MenuCode::ExpiredItems, u"المواد المنتهية الصلاحية"_s},
          {MenuCode::PriceListPrint, u"طباعة اسعار المواد"_s},
          {MenuCode::SupplierCustomerStatement, u"تقرير مورد زبون"_s},
          hidden(MenuCode::CurrentStockValue, u"قيمة البضاعة الحالية"_s),
          {MenuCode::InsurerAmounts, u"مبالغ شركات التأمين"_s},
          {MenuCode::DamagedItems, u"تقرير بالمواد التالفة"_s},
          {MenuCode::NegativeQuantities, u"تقرير بالكميات السالبة"_s},
          {MenuCode::QuantitiesToExcel, u"تصدير الكميات إلى إكسل"_s}}},
        {MenuCode::PropertiesMenu,
         u"خصائص"_s,
         Module::Pharmacy,
         {{MenuCode::ToggleStockAlerts, u"اخفاء/اظهار التنبيهات"_s},
          {MenuCode::BarcodeDesigner, u"تصميم باركود"_s},
          {MenuCode::ToggleRepairAlerts, u"اظهار\\اخفاء تنبيهات الصيانة"_s},
          {MenuCode::PrintSettings, u"اعدادات الطباعة"_s},
          {MenuCode::QuickAccessSetup, u"اعداد الوصول السريع"_s},
          {MenuCode::GeneralSettings, u"اعدادات عامة"_s}}},
        {MenuCode::AboutMenu,
         u"حول البرنامج"_s,
         Module::Pharmacy,
         {{MenuCode::AboutProduct, u"لمحة عن المنتج"_s}, {MenuCode::Help, u"مساعدة"_s}}},
    };
}

} // namespace

// A function-local static is initialised once, on first use, and the language makes that
// initialisation thread-safe; every later call returns the same object, so the reference stays
// valid.
const QList<Menu>& menus()
{
    static const QList<Menu> table = buildMenus();
    return table;
}

// Each action must be the name of an item in menus(), because the window looks the action up among
// its registered entries when it wires the button.
const QList<Button>& quickButtons()
{
    // Buttons are added to the toolbar in list order; the window hides the new repair card button
    // with its module by finding the name tefxSpeedButton10 plus "Slot", so that name ties in with
    // the window's code.
    static const QList<Button> table{
        {u"tefxSpeedButton1"_s, u"بطاقة مورد"_s, MenuCode::SupplierCard},
        {u"tefxSpeedButton7"_s, u"بطاقة زبون"_s, MenuCode::CustomerCard},
        {u"tefxSpeedButton3"_s, u"فاتورة شراء"_s, MenuCode::PurchaseInvoice},
        {u"tefxSpeedButton2"_s, u"فاتورة مبيع"_s, MenuCode::SaleInvoice},
        {u"tefxSpeedButton6"_s, u"تسديد دفعات"_s, MenuCode::InstallmentPayments},
        {u"tefxSpeedButton10"_s, u"بطاقة صيانة جديدة"_s, MenuCode::NewRepairCard},
    };
    return table;
}

// These have the same shape as quickButtons and become flat push buttons in the row at the bottom
// of the central area, enabled together with their menu item.
const QList<Button>& shortcutButtons()
{
    // The spaced-out captions only affect what is displayed; only the action names link each
    // button to its item.
    static const QList<Button> table{
        {u"JvTransparentButton2"_s, u"كــمــيــات المـــواد"_s, MenuCode::ItemQuantities},
        {u"JvTransparentButton3"_s, u"الموردون والزبائن"_s, MenuCode::PartyAccount},
        {u"JvTransparentButton4"_s, u"بـــحـــث"_s, MenuCode::CategoryItemSearch},
        {u"JvTransparentButton5"_s, u"تــقــريــر الأربــاح"_s, MenuCode::ProfitReport},
        {u"JvTransparentButton6"_s, u"فــواتــيــر نــثــريــة"_s, MenuCode::SundryInvoices},
        {u"JvTransparentButton7"_s, u"نــســخ احــتــيــاطــي"_s, MenuCode::BackupToDisk},
        {u"JvTransparentButton8"_s, u"الـصــندوق"_s, MenuCode::CashBoxAdjustment},
    };
    return table;
}

} // namespace MainMenuLayout
