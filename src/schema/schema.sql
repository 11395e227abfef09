-- The database of the program, for the embedded engine and the shared server alike.
-- ${TOKENS} are filled in per engine at start-up: ${KEY} a text key with a generated default,
-- ${NEWGUID} a generated key column, ${GUID} a reference, ${TEXT}, ${NUMBER}, ${INTEGER}, ${DATE}.
-- Every statement is idempotent and ends with ";" at the end of a line.

create table if not exists Option_Table (
  guid ${KEY},
  EndTimeBasic ${INTEGER} default 0,
  EndTimeValue ${INTEGER} default 0,
  winingsAcountGuid ${GUID},
  TablesCount ${INTEGER} default 0,
  DeliveryDays ${INTEGER} default 0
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
