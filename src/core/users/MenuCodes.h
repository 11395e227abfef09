/*
 * Names each menu code as a shared constant, so the main window's actions and the permission table
 * in Permissions.cpp use one string instead of repeating it. Each group holds one menu and is led
 * by that menu's own code; the groups are not in numeric order. Permissions::flags lists some of
 * these codes as the entries a flag governs, and for any code that no flag lists,
 * UserFlags::enables returns false.
 */
#pragma once

#include <QString>

// The design's menu codes: the main window's QAction object names, the permission table's keys.
namespace MenuCode {

// This is the file menu: sign-in and permissions, backup and restore, and exit. FileMenu, LogIn
// and Exit are listed by no permission flag.
inline const QString FileMenu = QStringLiteral("N1");
inline const QString UserPermissions = QStringLiteral("N40");
inline const QString LogIn = QStringLiteral("N41");
inline const QString BackupMenu = QStringLiteral("N2");
inline const QString BackupToDisk = QStringLiteral("N4");
inline const QString RestoreFromDisk = QStringLiteral("N5");
inline const QString Exit = QStringLiteral("N3");

// These are master-data cards and lookups. SupplierCard and CustomerCard each share PartyChevron
// in their flags, and BasicEntriesMenu itself is listed by no flag.
inline const QString BasicEntriesMenu = QStringLiteral("N6");
inline const QString SupplierCard = QStringLiteral("N7");
inline const QString CustomerCard = QStringLiteral("N39");
inline const QString ItemTree = QStringLiteral("N53");
inline const QString ItemCard = QStringLiteral("N8");
inline const QString CategoryCard = QStringLiteral("N9");
inline const QString StoreCard = QStringLiteral("N10");
inline const QString ExpenseKinds = QStringLiteral("N34");
inline const QString Currencies = QStringLiteral("N11");
inline const QString ShopInformation = QStringLiteral("N52");
inline const QString LinkAccounts = QStringLiteral("N89");
inline const QString Insurers = QStringLiteral("N91");

// These are stock and cash operations; every one has its own flag, but OperationsMenu is listed by
// none.
inline const QString OperationsMenu = QStringLiteral("N36");
inline const QString OpeningStock = QStringLiteral("N37");
inline const QString InstallmentPayments = QStringLiteral("N38");
inline const QString CashBoxAdjustment = QStringLiteral("N45");
inline const QString StoreTransfer = QStringLiteral("N47");
inline const QString BalanceCarryOver = QStringLiteral("N15");
inline const QString ItemPriceChange = QStringLiteral("N69");
inline const QString DollarPriceUpdate = QStringLiteral("N86");
inline const QString CategoryItemSearch = QStringLiteral("N87");

// Invoices and orders each have a flag of their own, while InvoicesMenu is listed by none.
inline const QString InvoicesMenu = QStringLiteral("N12");
inline const QString PurchaseInvoice = QStringLiteral("N13");
inline const QString SaleInvoice = QStringLiteral("N14");
inline const QString PurchaseReturn = QStringLiteral("N29");
inline const QString SaleReturn = QStringLiteral("N30");
inline const QString SundryInvoices = QStringLiteral("N35");
inline const QString PurchaseOrder = QStringLiteral("N50");
inline const QString SaleOrder = QStringLiteral("N51");

// In the repair group only RepairReportsMenu as a whole carries a flag; the individual repair
// reports and RepairMenu are listed by none.
inline const QString RepairMenu = QStringLiteral("N48");
inline const QString RepairCardSearch = QStringLiteral("N49");
inline const QString NewRepairCard = QStringLiteral("N66");
inline const QString RepairFaults = QStringLiteral("N54");
inline const QString RepairTechnicians = QStringLiteral("N55");
inline const QString RepairWorks = QStringLiteral("N56");
inline const QString RepairReportsMenu = QStringLiteral("N57");
inline const QString RepairWorksByState = QStringLiteral("N58");
inline const QString TechnicianDues = QStringLiteral("N59");
inline const QString CustomerRepairWorks = QStringLiteral("N60");
inline const QString RepairPartsExpenses = QStringLiteral("N61");
inline const QString RepairProfits = QStringLiteral("N62");
inline const QString RepairSettings = QStringLiteral("N64");
inline const QString RepairPartsPurchase = QStringLiteral("N67");

// No restaurant code appears in Permissions::flags, so enables returns false for all of them.
inline const QString RestaurantMenu = QStringLiteral("N70");
inline const QString RestaurantTables = QStringLiteral("N72");
inline const QString FoodOrderBill = QStringLiteral("N73");
inline const QString RestaurantItemMaking = QStringLiteral("N74");
inline const QString PostFoodBills = QStringLiteral("N76");
inline const QString RestaurantSettings = QStringLiteral("N71");
inline const QString RestaurantReportsMenu = QStringLiteral("N77");
inline const QString RestaurantSales = QStringLiteral("N78");
inline const QString FoodBillBrowse = QStringLiteral("N79");

// Only ManufacturingMenu carries a flag (44); the entries under it are listed by none.
inline const QString ManufacturingMenu = QStringLiteral("N80");
inline const QString ConversionRuns = QStringLiteral("N81");
inline const QString ManufacturingSettings = QStringLiteral("N84");
inline const QString ManufacturingReportsMenu = QStringLiteral("N83");
inline const QString ConversionRunsReport = QStringLiteral("N82");

// Several report codes, including AllItemsMovement, SingleItemMovement, ComprehensiveSalesReport,
// InventoryBySupplier and InventoryToOrder, appear in no flag.
inline const QString ReportsMenu = QStringLiteral("N16");
inline const QString ItemQuantities = QStringLiteral("N19");
inline const QString ItemMovement = QStringLiteral("N46");
inline const QString CashBoxMovement = QStringLiteral("N33");
inline const QString PartyAccount = QStringLiteral("N31");
inline const QString DeferredInvoices = QStringLiteral("N32");
inline const QString GeneralPurchasesReport = QStringLiteral("N18");
inline const QString YearlySalesReport = QStringLiteral("N20");
inline const QString InventoryBySupplier = QStringLiteral("N21");
// This is the one code not in the N-and-number form; it is matched exactly as written, like every
// other code.
inline const QString InventoryToOrder = QStringLiteral("InventoryToOrder1");
inline const QString AllItemsMovement = QStringLiteral("N22");
inline const QString SingleItemMovement = QStringLiteral("N23");
inline const QString ComprehensiveSalesReport = QStringLiteral("N17");
inline const QString ProfitReport = QStringLiteral("N28");
inline const QString MostLeastMovedItems = QStringLiteral("N42");
inline const QString ExpiredItems = QStringLiteral("N44");
inline const QString PriceListPrint = QStringLiteral("N75");
inline const QString SupplierCustomerStatement = QStringLiteral("N88");
inline const QString CurrentStockValue = QStringLiteral("N90");
inline const QString InsurerAmounts = QStringLiteral("N92");
inline const QString DamagedItems = QStringLiteral("N94");
inline const QString NegativeQuantities = QStringLiteral("N95");
inline const QString QuantitiesToExcel = QStringLiteral("N96");

// ToggleStockAlerts, ToggleRepairAlerts and GeneralSettings have flags, while BarcodeDesigner,
// PrintSettings, QuickAccessSetup and PropertiesMenu are listed by none.
inline const QString PropertiesMenu = QStringLiteral("N24");
inline const QString ToggleStockAlerts = QStringLiteral("N25");
inline const QString BarcodeDesigner = QStringLiteral("N43");
inline const QString ToggleRepairAlerts = QStringLiteral("N65");
inline const QString PrintSettings = QStringLiteral("N68");
inline const QString QuickAccessSetup = QStringLiteral("N85");
inline const QString GeneralSettings = QStringLiteral("N93");

// None of these codes is in a flag; flag 25 governs the literal entries "AboutMaintenance" and
// "AboutDataTransfer" instead.
inline const QString AboutMenu = QStringLiteral("N26");
inline const QString AboutProduct = QStringLiteral("N27");
inline const QString Help = QStringLiteral("N63");

} // namespace MenuCode
