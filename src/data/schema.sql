-- Arvellin database, schema level 2.
-- Dates and times are TEXT 'yyyy-MM-dd HH:mm:ss'; booleans are INTEGER 0/1; money is REAL in 万元 unless
-- the column says yuan. Relationships are not declared: the program checks dependent rows itself.
-- Columns marked "as stored" have no declared type so that values copied by the remote download keep
-- whatever type the head office gave them.

-- System parameters, one row.
CREATE TABLE TPara (
    ID                  INTEGER PRIMARY KEY AUTOINCREMENT,
    ManagerPass         TEXT DEFAULT '',
    EntName             TEXT DEFAULT '',
    EntAddress          TEXT DEFAULT '',
    OrderCity           TEXT DEFAULT '',
    OrderCitySmp        TEXT DEFAULT '',
    BankName            TEXT DEFAULT '',
    BankNo              TEXT DEFAULT '',
    CanUseDec           INTEGER DEFAULT 0,
    JJHPNoReg           INTEGER DEFAULT 0,
    DefaultTLCust       REAL DEFAULT 0,       -- yuan
    ServerCustStyle     INTEGER DEFAULT 0,
    UseCJZS             INTEGER DEFAULT 0,
    HPSelectGridColor   INTEGER DEFAULT 5951908,
    CheckZCRInfo        INTEGER DEFAULT 0,
    SHowHisPubOnStart   INTEGER DEFAULT 0,
    HintAutoBakOnClose  INTEGER DEFAULT 0,
    ClientVerExd        TEXT DEFAULT '',
    SetHPOnlyReg,                             -- as stored
    SaleBillFormat                            -- as stored
);

-- Announcements.
CREATE TABLE TPubMain (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    PubCode     TEXT DEFAULT '',
    PubTitle    TEXT DEFAULT '',
    PubContent  TEXT DEFAULT '',
    -- The editor never writes it, yet the list filter and the documents read it.
    PubDate     TEXT DEFAULT (strftime('%Y-%m-%d 00:00:00', 'now', 'localtime')),
    SaleDate    TEXT,
    SaleAddress TEXT DEFAULT '',
    PMHName     TEXT DEFAULT '',
    FJFileName  TEXT DEFAULT ''
);

-- Display templates bound to an announcement.
CREATE TABLE TPubModel (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    MainID    INTEGER DEFAULT -1,
    UseStep   INTEGER DEFAULT 0,
    ModelID   INTEGER DEFAULT -1,
    ModelName TEXT DEFAULT ''
);
CREATE INDEX IX_TPubModel_MainID ON TPubModel (MainID);

-- Lots.
CREATE TABLE TRes (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    PubID       INTEGER,
    PMSort      INTEGER DEFAULT 0,
    ResCode     TEXT,
    ResName     TEXT DEFAULT '',
    ResType     INTEGER DEFAULT 0,
    PriceStyle  INTEGER DEFAULT 0,
    Qty         REAL DEFAULT 0,
    Unit        TEXT DEFAULT '',
    MoneyUnit   INTEGER DEFAULT 0,
    MoneyStart  REAL DEFAULT 0,
    MoneyStep   REAL DEFAULT 0,
    ErnMoney    REAL DEFAULT 0,
    MoneyLimit  REAL DEFAULT 0,
    ServerCust  REAL DEFAULT 0,           -- yuan
    ProvID      INTEGER DEFAULT -1,
    JJModelID   INTEGER DEFAULT -1,
    CJModelID   INTEGER DEFAULT -1,
    LPModelID   INTEGER DEFAULT -1,
    SaleStu     INTEGER DEFAULT 0,
    TmpSelStu   INTEGER DEFAULT 0,
    FaceStyle                             -- as stored
);
CREATE UNIQUE INDEX UX_TRes_ResCode ON TRes (ResCode);
CREATE INDEX IX_TRes_PubID ON TRes (PubID, PMSort);

-- A lot's extended indicator values (all text).
CREATE TABLE TResPara (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    ResID         INTEGER,
    ParaName      TEXT DEFAULT '',
    ParaType      TEXT DEFAULT '',
    ParaValue     TEXT DEFAULT '',
    FormatStr     TEXT DEFAULT '',
    Unit          TEXT DEFAULT '',
    DefaultSelect TEXT DEFAULT '',
    HisSelect     TEXT DEFAULT '0',
    CalcStr       TEXT DEFAULT '',
    NoNull        TEXT DEFAULT '0'
);
CREATE INDEX IX_TResPara_ResID ON TResPara (ResID);

-- Lot attachments.
CREATE TABLE TResFJ (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    MainID    INTEGER,
    FJName    TEXT DEFAULT '',
    FJType    INTEGER DEFAULT 0,
    FileName  TEXT DEFAULT '',
    AsMainMap INTEGER DEFAULT 0
);
CREATE INDEX IX_TResFJ_MainID ON TResFJ (MainID);

-- Paddles taking part in a lot.
CREATE TABLE TResHP (
    ID         INTEGER PRIMARY KEY AUTOINCREMENT,
    ResID      INTEGER,
    HPCode     INTEGER,
    ClientName TEXT DEFAULT ''
);
CREATE INDEX IX_TResHP_ResID ON TResHP (ResID);

-- Indicator categories and their definitions.
CREATE TABLE TExdPara (
    ID         INTEGER PRIMARY KEY AUTOINCREMENT,
    UseForType INTEGER DEFAULT 0,
    Title      TEXT DEFAULT ''
);

CREATE TABLE TExdParaDetail (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    MainID        INTEGER,
    SortIdx       INTEGER DEFAULT 0,
    PropertyName  TEXT DEFAULT '',
    PropertyType  INTEGER DEFAULT 0,
    FormatStr     TEXT DEFAULT '',
    Unit          TEXT DEFAULT '',
    DefaultSelect TEXT DEFAULT '',
    HisSelect     INTEGER DEFAULT 0,
    CalcStr       TEXT DEFAULT '',
    NoNull        INTEGER DEFAULT 0
);
CREATE INDEX IX_TExdParaDetail_MainID ON TExdParaDetail (MainID, SortIdx);

-- Calculated parameters.
CREATE TABLE TCalcField (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    PropertyName TEXT DEFAULT '',
    PropertyType INTEGER DEFAULT 0,
    FormatStr    TEXT DEFAULT '',
    Unit         TEXT DEFAULT '',
    CalcStr      TEXT DEFAULT ''
);

-- Bidders (UserType 0) and consignors (UserType 1).
CREATE TABLE TBuy (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    UserType  INTEGER DEFAULT 0,
    Name      TEXT DEFAULT '',
    Code      TEXT DEFAULT '',
    City      TEXT DEFAULT '',
    AreaClass INTEGER DEFAULT 0,
    Address   TEXT DEFAULT '',
    PostCode  TEXT DEFAULT '',
    HomePage  TEXT DEFAULT '',
    LinkName  TEXT DEFAULT '',
    Tel       TEXT DEFAULT '',
    Mobile    TEXT DEFAULT '',
    Email     TEXT DEFAULT '',
    Bank      TEXT DEFAULT '',
    BankNo    TEXT DEFAULT '',
    SFCode    TEXT DEFAULT ' '
);
CREATE INDEX IX_TBuy_UserType ON TBuy (UserType, Name);

-- Contact persons of a bidder.
CREATE TABLE TBuyLinker (
    ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    MainID   INTEGER,
    Name     TEXT DEFAULT '',
    Duty     TEXT DEFAULT '',
    Email    TEXT DEFAULT '',
    WorkTel  TEXT DEFAULT '',
    Mobile   TEXT DEFAULT '',
    Fax      TEXT DEFAULT '',
    SFCode   TEXT DEFAULT '',
    Address  TEXT DEFAULT '',
    PostCode TEXT DEFAULT ''
);
CREATE INDEX IX_TBuyLinker_MainID ON TBuyLinker (MainID);

-- The house's staff, addressed by the mass mail and text messages.
CREATE TABLE TEmployee (
    ID     INTEGER PRIMARY KEY AUTOINCREMENT,
    Name   TEXT DEFAULT '',
    EMail  TEXT DEFAULT '',
    Mobile TEXT DEFAULT '',
    Note   TEXT DEFAULT ''
);

-- Provinces and their cities; city IDs are handed out by the program (largest + 1).
CREATE TABLE TCustprovince (
    provinceID TEXT PRIMARY KEY,
    province   TEXT DEFAULT ''
);

CREATE TABLE TCustcity (
    ID     INTEGER PRIMARY KEY,
    cityID TEXT DEFAULT '',
    city   TEXT DEFAULT '',
    father TEXT DEFAULT ''
);
CREATE INDEX IX_TCustcity_father ON TCustcity (father);

-- Paddles.
CREATE TABLE THP (
    ID     INTEGER PRIMARY KEY AUTOINCREMENT,
    HPCode INTEGER,
    UseStu INTEGER DEFAULT 1
);
CREATE UNIQUE INDEX UX_THP_HPCode ON THP (HPCode);

-- Registrations with their lots and joint bidders.
CREATE TABLE TRegisterMain (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    BillID       TEXT DEFAULT '',
    DvpID        INTEGER DEFAULT -1,
    PubID        INTEGER,
    PubNo        TEXT DEFAULT '',
    RegTime      TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')),
    HPCode       INTEGER DEFAULT 0,
    Earnestmoney REAL DEFAULT 0,
    AllPP        INTEGER DEFAULT 0,
    BZJStu       INTEGER DEFAULT 0,
    ZGQRPrinted  INTEGER DEFAULT 0,
    CanBuy       INTEGER DEFAULT 1
);
CREATE INDEX IX_TRegisterMain_PubID ON TRegisterMain (PubID, HPCode);
CREATE INDEX IX_TRegisterMain_DvpID ON TRegisterMain (DvpID);

CREATE TABLE TRegisterResDetail (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    MainID       INTEGER,
    ResID        INTEGER,
    PMSort       INTEGER DEFAULT 0,
    ResCode      TEXT DEFAULT '',
    ResName      TEXT DEFAULT '',
    EarnestMoney REAL DEFAULT 0
);
CREATE INDEX IX_TRegisterResDetail_MainID ON TRegisterResDetail (MainID);
CREATE INDEX IX_TRegisterResDetail_ResID ON TRegisterResDetail (ResID);

CREATE TABLE TRegisterUnionDetail (
    ID      INTEGER PRIMARY KEY AUTOINCREMENT,
    MainID  INTEGER,
    DvpID   INTEGER DEFAULT -1,
    DvpName TEXT DEFAULT ''
);
CREATE INDEX IX_TRegisterUnionDetail_MainID ON TRegisterUnionDetail (MainID);

-- Bids on the floor.
CREATE TABLE TSaleDetailed (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    PubID     INTEGER,
    PubNo     TEXT DEFAULT '',
    ResID     INTEGER,
    PMSort    INTEGER DEFAULT 0,
    OcrOrder  INTEGER DEFAULT 0,
    JPTimes   INTEGER DEFAULT 0,
    OcrTime   TEXT,
    HPCode    INTEGER DEFAULT 0,
    DvpID     INTEGER DEFAULT -1,
    ZCR       TEXT DEFAULT '',
    PMZC      TEXT DEFAULT '',
    JDR       TEXT DEFAULT '',
    JDJG      TEXT DEFAULT '',
    PMAddress TEXT DEFAULT '',
    Price     REAL DEFAULT 0,
    Total     REAL DEFAULT 0
);
CREATE INDEX IX_TSaleDetailed_ResID ON TSaleDetailed (ResID, OcrOrder);
CREATE INDEX IX_TSaleDetailed_PubID ON TSaleDetailed (PubID);

-- Results, one row per ending of a lot (a re-auctioned lot gets another).
CREATE TABLE TSaleSuccess (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    BillID       TEXT DEFAULT '',
    PubID        INTEGER,
    ResID        INTEGER,
    PMSort       INTEGER DEFAULT 0,
    ResTYpe      INTEGER DEFAULT 0,
    SaleType     INTEGER DEFAULT 0,
    DvpID        INTEGER DEFAULT -1,
    DvpName      TEXT DEFAULT ' ',
    HpCode       INTEGER DEFAULT 0,
    ResCode      TEXT DEFAULT '',
    Qty          REAL DEFAULT 0,
    Price        REAL DEFAULT 0,
    Total        REAL DEFAULT 0,
    OcrTime      TEXT,
    SaleYear     TEXT DEFAULT '',
    SaleMonth    TEXT DEFAULT '',
    SaleQuarter  TEXT DEFAULT '',
    DVPCustRate  REAL DEFAULT 0,
    PRVCustRate  REAL DEFAULT 0,
    DVPCustTotal REAL DEFAULT 0,          -- yuan, as are the four below
    PRVCustTotal REAL DEFAULT 0,
    BXCust       REAL DEFAULT 0,
    TLCust       REAL DEFAULT 0,
    OtherCust    REAL DEFAULT 0
);
CREATE INDEX IX_TSaleSuccess_PubID ON TSaleSuccess (PubID, ResID);
CREATE INDEX IX_TSaleSuccess_ResID ON TSaleSuccess (ResID);
-- The results page lists a date range.
CREATE INDEX IX_TSaleSuccess_OcrTime ON TSaleSuccess (OcrTime);

-- Fee rate brackets (bounds in whole 万元, rates in percent).
CREATE TABLE TCastRate (
    ID         INTEGER PRIMARY KEY AUTOINCREMENT,
    ResType    INTEGER DEFAULT 0,
    MarketType INTEGER DEFAULT 0,
    MinMoney   INTEGER DEFAULT 0,
    MaxMoney   INTEGER DEFAULT 1000000000,
    Rate       REAL DEFAULT 0,
    RateZR     REAL DEFAULT 0,
    BXCust     REAL DEFAULT 0,
    TLCust     REAL DEFAULT 0,
    OtherCust  REAL DEFAULT 0
);

-- Exchange rates: yuan per 100 units, one row.
CREATE TABLE TWHBL (
    USD REAL DEFAULT 0,
    HKD REAL DEFAULT 0,
    EUR REAL DEFAULT 0
);

-- Dynamic increment ladders.
CREATE TABLE TDTJJJTMain (
    ID     INTEGER PRIMARY KEY AUTOINCREMENT,
    JTName TEXT DEFAULT ''
);

CREATE TABLE TDTJJJT (
    ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    MainID   INTEGER,
    MinMoney INTEGER DEFAULT 0,
    MaxMoney INTEGER DEFAULT 1000000000,
    JTStyle  INTEGER DEFAULT 0,
    JTStep   INTEGER DEFAULT 0            -- yuan
);
CREATE INDEX IX_TDTJJJT_MainID ON TDTJJJT (MainID, MinMoney);

-- Display templates; their files are DB/ModelFile/<ID>.TXT and <ID>.JPG.
CREATE TABLE TFaceModel (
    ID         INTEGER PRIMARY KEY AUTOINCREMENT,
    ModelName  TEXT DEFAULT '',
    ModelType  INTEGER DEFAULT 0,
    IncludePIC INTEGER DEFAULT 0,
    PICLeft    INTEGER DEFAULT 88,
    PICTop     INTEGER DEFAULT 208,
    PICWidth   INTEGER DEFAULT 313,
    PICHeight  INTEGER DEFAULT 441,
    UseStu     INTEGER DEFAULT 0,
    SelectStu  INTEGER DEFAULT 0
);

-- Document templates (rich-text content as a blob).
CREATE TABLE TWordModel (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    ModelName    TEXT DEFAULT '',
    UseType      INTEGER DEFAULT 0,
    ResType      INTEGER DEFAULT 13,
    NowUse       INTEGER DEFAULT 1,
    ModelContent BLOB
);

-- Emptied by the rebuild; the running program never writes it.
CREATE TABLE TShowContent (
    ModelID     INTEGER,
    ShowContent TEXT,
    LastVer     TEXT
);

-- Results with announcement code and consignor name, for the statistics. ID and ResID let a query keep
-- each lot's current result only.
CREATE VIEW V_Sale AS
SELECT S.SaleType     AS SaleType,
       S.SaleYear     AS SaleYear,
       S.SaleQuarter  AS SaleQuarter,
       S.ResTYpe      AS ResType,
       S.DvpName      AS DvpName,
       P.PubCode      AS PubCode,
       B.Name         AS ProvName,
       S.Total        AS Total,
       S.DVPCustTotal AS DVPCustTotal,
       S.PRVCustTotal AS PRVCustTotal,
       S.ID           AS ID,
       S.ResID        AS ResID
FROM TSaleSuccess S
LEFT JOIN TPubMain P ON P.ID = S.PubID
LEFT JOIN TRes R ON R.ID = S.ResID
LEFT JOIN TBuy B ON B.ID = R.ProvID;

PRAGMA user_version = 6;
