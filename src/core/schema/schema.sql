-- The database of the program, for the embedded engine and the shared server alike.
-- ${TOKENS} are filled in per engine at start-up: ${KEY} a text key with a generated default,
-- ${NEWGUID} a generated key column, ${GUID} a reference, ${TEXT}, ${NUMBER}, ${INTEGER}, ${DATE},
-- ${DATETIME}, and ${PREFIX_INDEX_OPS} (the operator class a prefix index needs, if any).
-- Every statement is idempotent and ends with ";" at the end of a line.

-- One row of shop-wide options. ExchangeRate: the rate of the last rescale of the selling
-- prices, empty until the first.
create table if not exists Option_Table (
  guid ${KEY},
  EndTimeBasic ${INTEGER} default 0,
  EndTimeValue ${INTEGER} default 0,
  winingsAcountGuid ${GUID},
  TablesCount ${INTEGER} default 0,
  DeliveryDays ${INTEGER} default 0,
  ExchangeRate ${NUMBER}
);

create table if not exists users (
  guid ${KEY},
  num ${INTEGER},
  username ${TEXT},
  password ${TEXT},
  ch1 ${INTEGER}, ch2 ${INTEGER}, ch3 ${INTEGER}, ch4 ${INTEGER}, ch5 ${INTEGER}, ch6 ${INTEGER},
  ch7 ${INTEGER}, ch8 ${INTEGER}, ch9 ${INTEGER}, ch10 ${INTEGER}, ch11 ${INTEGER}, ch12 ${INTEGER},
  ch13 ${INTEGER}, ch14 ${INTEGER}, ch15 ${INTEGER}, ch16 ${INTEGER}, ch17 ${INTEGER}, ch18 ${INTEGER},
  ch19 ${INTEGER}, ch20 ${INTEGER}, ch21 ${INTEGER}, ch22 ${INTEGER}, ch23 ${INTEGER}, ch24 ${INTEGER},
  ch25 ${INTEGER}, ch26 ${INTEGER}, ch27 ${INTEGER}, ch28 ${INTEGER}, ch29 ${INTEGER}, ch30 ${INTEGER},
  ch31 ${INTEGER}, ch32 ${INTEGER}, ch33 ${INTEGER}, ch34 ${INTEGER}, ch35 ${INTEGER}, ch36 ${INTEGER},
  ch37 ${INTEGER}, ch38 ${INTEGER}, ch39 ${INTEGER}, ch40 ${INTEGER}, ch41 ${INTEGER}, ch42 ${INTEGER},
  ch43 ${INTEGER}, ch44 ${INTEGER}, ch45 ${INTEGER}, ch46 ${INTEGER}, ch47 ${INTEGER}, ch48 ${INTEGER},
  ch49 ${INTEGER}, ch50 ${INTEGER}, ch51 ${INTEGER}, ch52 ${INTEGER}, ch53 ${INTEGER}, ch54 ${INTEGER},
  ch55 ${INTEGER}, ch56 ${INTEGER}
);
create index if not exists users_by_num on users (num);

create table if not exists Address00 (
  guid ${KEY},
  Address ${TEXT},
  Address2 ${TEXT},
  botm varchar(200),
  botm1 varchar(200)
);

create table if not exists Category00 (
  guid ${KEY},
  cname ${TEXT},
  cnum ${TEXT},
  nnum ${INTEGER},
  notes ${TEXT}
);

create table if not exists TreeView (
  guid ${KEY},
  CatGuidGuid ${GUID},
  parentGuid ${GUID},
  levl ${INTEGER},
  id ${INTEGER},
  ParentId ${INTEGER},
  num ${INTEGER},
  TypeNode ${INTEGER} default 0
);
create index if not exists category00_by_nnum on Category00 (nnum);
create index if not exists treeview_by_parent on TreeView (parentGuid);
create index if not exists treeview_by_category on TreeView (CatGuidGuid);

-- Items. Stock, limits and factors are all counted in the item's first unit; a factor left
-- empty means 1. Each unit gets its own fixed key when the item is inserted.
create table if not exists Mat00 (
  guid ${KEY},
  matnum ${TEXT},
  matname ${TEXT},
  MatNameEng ${TEXT},
  MatNamecop ${TEXT},
  MatN ${TEXT},
  FocN ${TEXT},
  ShapN ${TEXT},
  ShapPharmN ${TEXT},
  contn ${TEXT},
  catguid ${GUID},
  unit1 ${TEXT},
  unit2 ${TEXT},
  unit3 ${TEXT},
  u1guid ${NEWGUID},
  u2guid ${NEWGUID},
  u3guid ${NEWGUID},
  fact2 ${NUMBER} default 1,
  fact3 ${NUMBER} default 1,
  price1 ${NUMBER} default 0,
  price2 ${NUMBER} default 0,
  price3 ${NUMBER} default 0,
  salp ${NUMBER} default 0,
  salp2 ${NUMBER} default 0,
  salp3 ${NUMBER} default 0,
  priceH1 ${NUMBER} default 0,
  priceH2 ${NUMBER} default 0,
  priceH3 ${NUMBER} default 0,
  CBVirt ${INTEGER} default 1,
  maxm ${INTEGER} default 0,
  minm ${INTEGER} default 0,
  mn ${INTEGER} default 0,
  valdate ${DATE},
  indper ${INTEGER} default 0,
  consump ${INTEGER} default 0,
  lbp ${INTEGER} default 0,
  dateupN ${DATE}
);
create index if not exists mat00_by_matnum on Mat00 (matnum);
-- The embedded engine serves "starts with" from the plain index on the nocase column; the
-- server compares lower-cased text and needs the pattern index on lower(matname).
create index if not exists mat00_by_matname on Mat00 (matname);
create index if not exists mat00_by_lower_matname on Mat00 (lower(matname)${PREFIX_INDEX_OPS});
create index if not exists mat00_by_mn on Mat00 (mn);
create index if not exists mat00_by_catguid on Mat00 (catguid);

create table if not exists Barcode00 (
  guid ${KEY},
  parentGuid ${GUID},
  Barcode ${TEXT},
  Notes ${TEXT},
  UnitGuid ${GUID},
  num ${INTEGER}
);
create index if not exists barcode00_by_barcode on Barcode00 (Barcode);
create index if not exists barcode00_by_parent on Barcode00 (parentGuid);

create table if not exists Sim_Drug (
  guid ${KEY},
  guidm1 ${GUID},
  guidm2 ${GUID},
  num ${INTEGER},
  notes ${TEXT}
);
create index if not exists sim_drug_by_item on Sim_Drug (guidm1);

-- Suppliers (Customer = 0) and customers (Customer = 1) share one table and number separately.
create table if not exists Customer00 (
  guid ${KEY},
  Customer ${INTEGER} default 0,
  num ${TEXT},
  nnum ${INTEGER},
  cname ${TEXT},
  address ${TEXT},
  mob ${TEXT},
  phone ${TEXT},
  email ${TEXT},
  notes ${TEXT},
  AmountTadoer ${NUMBER} default 0,
  TaamGuid ${GUID},
  TamNum ${NUMBER} default -1,
  TPers ${NUMBER} default 0
);
create index if not exists customer00_by_kind_nnum on Customer00 (Customer, nnum);
create index if not exists customer00_by_kind_name on Customer00 (Customer, cname);
create index if not exists customer00_by_lower_name on Customer00 (lower(cname)${PREFIX_INDEX_OPS});

create table if not exists Connect_Table (
  guid ${KEY},
  SupGuid ${GUID},
  CoustGuid ${GUID},
  num ${INTEGER}
);
create index if not exists connect_table_by_supplier on Connect_Table (SupGuid);

create table if not exists Depot00 (
  guid ${KEY},
  dname ${TEXT},
  num ${TEXT},
  nnum ${INTEGER},
  notes ${TEXT}
);
create index if not exists depot00_by_nnum on Depot00 (nnum);

create table if not exists Currency00 (
  guid ${KEY},
  curname ${TEXT},
  balleb ${NUMBER} default 1,
  num ${INTEGER}
);

create table if not exists Taameen00 (
  guid ${KEY},
  tname ${TEXT},
  tnum ${INTEGER},
  amount ${NUMBER} default 0
);

-- Posted stock in first units, one row per item and store, changed by an atomic upsert.
create table if not exists MaterialAmounts00 (
  guid ${KEY},
  matguid ${GUID} not null,
  depotguid ${GUID} not null,
  amount ${NUMBER} not null default 0
);
create unique index if not exists materialamounts00_by_item_store on MaterialAmounts00 (matguid, depotguid);

-- Document headers. TaamGuid, TamNum, TPers and tach are written by the invoice window only and
-- stay null for documents of the other modules.
create table if not exists Au00 (
  guid ${KEY},
  ordernum ${INTEGER},
  cguid ${GUID},
  depGuid ${GUID},
  tdate ${DATE},
  valdate ${DATE},
  pr ${NUMBER} default 0,
  po ${NUMBER} default 0,
  notes ${TEXT},
  bdisc ${NUMBER} default 0,
  ch ${INTEGER},
  chdate ${DATE},
  num ${INTEGER},
  typef ${INTEGER},
  typepay ${INTEGER} default 0,
  userguid ${GUID},
  TaamGuid ${GUID},
  TamNum ${NUMBER},
  TPers ${NUMBER},
  tach ${INTEGER}
);
create index if not exists au00_by_typef_ordernum on Au00 (typef, ordernum);
create index if not exists au00_by_cguid on Au00 (cguid);
create index if not exists au00_by_typef_ch_chdate on Au00 (typef, ch, chdate);
-- Covers the count of a side's documents that gives the next invoice number.
create index if not exists au00_by_typef_num on Au00 (typef, num);
-- The open orders of a side, in number order.
create index if not exists au00_by_typef_ch_num on Au00 (typef, ch, num);

-- Document lines; amount and price are in the line's unit, the gift in first units.
create table if not exists Pu00 (
  guid ${KEY},
  pguid ${GUID},
  matguid ${GUID},
  amount ${NUMBER} default 0,
  price ${NUMBER} default 0,
  nunit ${TEXT},
  bdisc ${NUMBER} default 0,
  depGuid ${GUID},
  guidcurr ${GUID},
  num ${INTEGER},
  currval ${NUMBER} default 1,
  vald ${DATE},
  geft ${INTEGER} default 0,
  unitguid ${GUID}
);
create index if not exists pu00_by_pguid on Pu00 (pguid);
create index if not exists pu00_by_item_store on Pu00 (matguid, depGuid);

create table if not exists payt00 (
  guid ${KEY},
  pguid ${GUID},
  amount ${NUMBER} default 0,
  pdate ${DATE},
  customer ${INTEGER},
  userguid ${GUID},
  notes ${TEXT}
);
create index if not exists payt00_by_pguid on payt00 (pguid);
create index if not exists payt00_by_pdate on payt00 (pdate);

create table if not exists UpBox00 (
  guid ${KEY},
  DecOrInc ${INTEGER},
  NowAmount ${NUMBER} default 0,
  DateUp ${DATE},
  Notes ${TEXT},
  Amount ${NUMBER} default 0
);
create index if not exists upbox00_by_dateup on UpBox00 (DateUp);

create table if not exists Sundres00 (
  guid ${KEY},
  sname ${TEXT},
  snum ${INTEGER}
);

create table if not exists Sundres_Pay00 (
  guid ${KEY},
  sguid ${GUID},
  snum ${INTEGER},
  amount ${NUMBER} default 0,
  sdate ${DATE},
  notes ${TEXT},
  userguid ${GUID}
);
create index if not exists sundres_pay00_by_sdate on Sundres_Pay00 (sdate);

-- Year-end staging copies: rows go back with "insert into au00 select * from auyear00", so these
-- two keep exactly the columns of Au00 and Pu00, in the same order: they are copied from them.
create table if not exists Auyear00 (${COLUMNS OF Au00}
);

create table if not exists Puyear00 (${COLUMNS OF Pu00}
);

-- Stock snapshots taken at each carry-over; they accumulate and are never read back.
create table if not exists MaterialAmounts00year (
  guid ${KEY},
  matguid ${GUID},
  depotguid ${GUID},
  amount ${NUMBER} default 0
);

-- Transfers between stores; each one is mirrored by two documents in Au00 whose cguid is the
-- transfer's key.
create table if not exists Au00Trans (
  guid ${KEY},
  num ${INTEGER},
  DepGuid1 ${GUID},
  DepGuid2 ${GUID},
  datetrans ${DATE},
  notes ${TEXT}
);
create index if not exists au00trans_by_num on Au00Trans (num);

create table if not exists Pu00Trans (
  guid ${KEY},
  PGuid ${GUID},
  matguid ${GUID},
  amount ${NUMBER} default 0,
  unitguid ${GUID},
  num ${INTEGER},
  notes ${TEXT}
);
create index if not exists pu00trans_by_pguid on Pu00Trans (PGuid);

-- Repair cards. GuidBill holds the posted sale invoice, or the not-posted marker until then.
create table if not exists Conserving00 (
  guid ${KEY},
  Num ${INTEGER},
  GuidCoustomer ${GUID},
  devguid ${GUID},
  markguid ${GUID},
  MatGuid ${GUID},
  GuidProblem ${GUID},
  depguid ${GUID},
  TypeP ${INTEGER} default 0,
  FromDate ${DATE},
  HTime ${DATETIME},
  todate ${DATE},
  fdate ${DATE},
  WorkStat ${INTEGER} default 2,
  CHClose ${INTEGER} default 0,
  Disc ${NUMBER} default 0,
  TAmount ${NUMBER} default 0,
  SubAmount ${NUMBER} default 0,
  wings ${NUMBER} default 0,
  notes ${TEXT},
  GuidBill ${GUID},
  Serials ${TEXT}
);
create index if not exists conserving00_by_num on Conserving00 (Num);
create index if not exists conserving00_by_customer on Conserving00 (GuidCoustomer);
create index if not exists conserving00_by_bill on Conserving00 (GuidBill);

create table if not exists ConvPart00 (
  guid ${KEY},
  pguid ${GUID},
  matguid ${GUID},
  amount ${NUMBER} default 0,
  price ${NUMBER} default 0,
  num ${INTEGER}
);
create index if not exists convpart00_by_pguid on ConvPart00 (pguid);

create table if not exists Charges00 (
  guid ${KEY},
  pguid ${GUID},
  GuidFane ${GUID},
  GuidWork ${GUID},
  amount ${NUMBER} default 0,
  notes ${TEXT},
  num ${INTEGER}
);
create index if not exists charges00_by_pguid on Charges00 (pguid);

create table if not exists Additional00 (
  guid ${KEY},
  parentGuid ${GUID},
  num ${INTEGER},
  addname ${TEXT}
);
create index if not exists additional00_by_parent on Additional00 (parentGuid);

-- Technicians. The mobile number is kept as a number (leading zeros are lost), wide enough for
-- any phone number.
create table if not exists Fanie_Table00 (
  guid ${KEY},
  fnum ${INTEGER},
  fname ${TEXT},
  Mob bigint default 0,
  Address ${TEXT},
  notes ${TEXT}
);

create table if not exists Work_Table00 (
  guid ${KEY},
  wnum ${INTEGER},
  wname ${TEXT},
  notes ${TEXT},
  matguid ${GUID}
);

create table if not exists Problem00 (
  guid ${KEY},
  num ${INTEGER},
  MatGuid ${GUID},
  NotesS ${TEXT},
  NotesL ${TEXT}
);
create index if not exists problem00_by_device on Problem00 (MatGuid);

create table if not exists ConstConsPart00 (
  guid ${KEY},
  ProblemGuid ${GUID},
  matguid ${GUID},
  num ${INTEGER}
);
create index if not exists constconspart00_by_problem on ConstConsPart00 (ProblemGuid);

create table if not exists ConstConsWork00 (
  guid ${KEY},
  ProblemGuid ${GUID},
  workGuid ${GUID},
  num ${INTEGER}
);
create index if not exists constconswork00_by_problem on ConstConsWork00 (ProblemGuid);

create table if not exists ConstConsAdditional00 (
  guid ${KEY},
  MatGuid ${GUID},
  NameAdditional ${TEXT},
  num ${INTEGER}
);
create index if not exists constconsadditional00_by_device on ConstConsAdditional00 (MatGuid);

-- Restaurant bills: NumTable -1 and IsOpen -1 for an order bill without a table; IsTravel 1 once
-- the bill has been posted to the sale invoices.
create table if not exists FoodAu00 (
  guid ${KEY},
  Num ${INTEGER},
  CGuid ${GUID},
  BDate ${DATE},
  NumTable ${INTEGER},
  IsOpen ${INTEGER},
  IsTravel ${INTEGER} default 0,
  DisAmount ${NUMBER} default 0
);
create index if not exists foodau00_by_table on FoodAu00 (NumTable, IsOpen);

create table if not exists FoodBu00 (
  guid ${KEY},
  ParentGuid ${GUID},
  matguid ${GUID},
  price ${NUMBER} default 0,
  amount ${NUMBER} default 0,
  notes ${TEXT},
  num ${INTEGER}
);
create index if not exists foodbu00_by_parent on FoodBu00 (ParentGuid);

-- Quick-menu buttons: SenderForm is the menu category 1 to 15, or -1 for the invoice window.
create table if not exists Food_Buttun_Table (
  guid ${KEY},
  BCaption ${TEXT},
  mattguid ${GUID},
  BName ${TEXT},
  SenderForm ${INTEGER},
  num ${INTEGER}
);

-- Recipes: the components of one unit of a made item.
create table if not exists BuildMat (
  guid ${KEY},
  matguid ${GUID},
  num ${INTEGER}
);
create index if not exists buildmat_by_item on BuildMat (matguid);

create table if not exists SubBuildMat (
  guid ${KEY},
  Masteguid ${GUID},
  matguid ${GUID},
  num ${INTEGER},
  amount ${NUMBER} default 0
);
create index if not exists subbuildmat_by_recipe on SubBuildMat (Masteguid);

-- Conversion runs and the two invoices each one wrote.
create table if not exists Convert_Table (
  guid ${KEY},
  matguid1 ${GUID},
  matguid2 ${GUID},
  condate ${DATE},
  amount1 ${NUMBER} default 0,
  amount2 ${NUMBER} default 0,
  num ${INTEGER},
  billguid1 ${GUID},
  billguid2 ${GUID}
);
create index if not exists convert_table_by_bill1 on Convert_Table (billguid1);
create index if not exists convert_table_by_bill2 on Convert_Table (billguid2);
