-- The head office's central database ARVL for the remote-site exchange, SQL Server dialect.
-- postgresql.sql beside this file is the same layout for PostgreSQL; keep the two in step.
-- See there for the columns the exchange adds to the sale-day program's tables.
--
-- Create it with:  sqlcmd -Q "CREATE DATABASE ARVL" && sqlcmd -d ARVL -i sqlserver.sql

CREATE TABLE TPara (
    ID                int IDENTITY(1,1) PRIMARY KEY,
    ManagerPass       nvarchar(255) DEFAULT '',
    EntName           nvarchar(255) DEFAULT '',
    EntAddress        nvarchar(255) DEFAULT '',
    OrderCity         nvarchar(100) DEFAULT '',
    OrderCitySmp      nvarchar(50) DEFAULT '',
    BankName          nvarchar(255) DEFAULT '',
    BankNo            nvarchar(100) DEFAULT '',
    CanUseDec         bit DEFAULT 0,
    JJHPNoReg         bit DEFAULT 0,
    DefaultTLCust     float DEFAULT 0,
    ServerCustStyle   int DEFAULT 0,
    UseCJZS           int DEFAULT 0,
    HPSelectGridColor int DEFAULT 5951908,
    CheckZCRInfo      int DEFAULT 0,
    SHowHisPubOnStart int DEFAULT 0,
    HintAutoBakOnClose int DEFAULT 0,
    ClientVerExd      nvarchar(50) DEFAULT '',
    SetHPOnlyReg      int DEFAULT 0,
    SaleBillFormat    nvarchar(100) DEFAULT ''
);
GO

CREATE TABLE TPubMain (
    ID          int IDENTITY(1,1) PRIMARY KEY,
    PubCode     nvarchar(100) DEFAULT '',
    PubTitle    nvarchar(255) DEFAULT '',
    PubContent  nvarchar(max) DEFAULT '',
    PubDate     datetime DEFAULT CAST(GETDATE() AS date),
    SaleDate    datetime,
    SaleAddress nvarchar(255) DEFAULT '',
    PMHName     nvarchar(255) DEFAULT '',
    FJFileName  nvarchar(255) DEFAULT '',
    tmpSelStu   bit DEFAULT 0
);
GO

CREATE TABLE TPubModel (
    ID        int IDENTITY(1,1) PRIMARY KEY,
    MainID    int DEFAULT -1,
    UseStep   int DEFAULT 0,
    ModelID   int DEFAULT -1,
    ModelName nvarchar(255) DEFAULT ''
);
CREATE INDEX IX_TPubModel_MainID ON TPubModel (MainID);
GO

CREATE TABLE TRes (
    ID         int IDENTITY(1,1) PRIMARY KEY,
    PubID      int,
    PMSort     int DEFAULT 0,
    ResCode    nvarchar(100),
    ResName    nvarchar(255) DEFAULT '',
    ResType    int DEFAULT 0,
    PriceStyle int DEFAULT 0,
    Qty        float DEFAULT 0,
    Unit       nvarchar(50) DEFAULT '',
    MoneyUnit  int DEFAULT 0,
    MoneyStart float DEFAULT 0,
    MoneyStep  float DEFAULT 0,
    ErnMoney   float DEFAULT 0,
    MoneyLimit float DEFAULT 0,
    ServerCust float DEFAULT 0, -- yuan
    ProvID     int DEFAULT -1,
    JJModelID  int DEFAULT -1,
    CJModelID  int DEFAULT -1,
    LPModelID  int DEFAULT -1,
    SaleStu    int DEFAULT 0,
    FaceStyle  int DEFAULT 0
);
CREATE UNIQUE INDEX UX_TRes_ResCode ON TRes (ResCode) WHERE ResCode IS NOT NULL;
CREATE INDEX IX_TRes_PubID ON TRes (PubID);
GO

CREATE TABLE TResPara (
    ID            int IDENTITY(1,1) PRIMARY KEY,
    ResID         int,
    ParaName      nvarchar(255) DEFAULT '',
    ParaType      nvarchar(20) DEFAULT '',
    ParaValue     nvarchar(1000) DEFAULT '',
    FormatStr     nvarchar(100) DEFAULT '',
    Unit          nvarchar(50) DEFAULT '',
    DefaultSelect nvarchar(1000) DEFAULT '',
    HisSelect     nvarchar(10) DEFAULT '0',
    CalcStr       nvarchar(1000) DEFAULT '',
    NoNull        nvarchar(10) DEFAULT '0'
);
CREATE INDEX IX_TResPara_ResID ON TResPara (ResID);
GO

CREATE TABLE TResFJ (
    ID        int IDENTITY(1,1) PRIMARY KEY,
    MainID    int,
    FJName    nvarchar(255) DEFAULT '',
    FJType    int DEFAULT 0,
    FileName  nvarchar(255) DEFAULT '',
    AsMainMap bit DEFAULT 0,
    ResFJ     varbinary(max)
);
CREATE INDEX IX_TResFJ_MainID ON TResFJ (MainID);
GO

CREATE TABLE TRegisterMain (
    ID           int IDENTITY(1,1) PRIMARY KEY,
    BillID       nvarchar(50) DEFAULT '',
    DvpID        int DEFAULT -1,
    PubID        int,
    PubNo        nvarchar(100) DEFAULT '',
    RegTime      datetime DEFAULT GETDATE(),
    HPCode       int DEFAULT 0,
    EarnestMoney float DEFAULT 0,
    AllPP        int DEFAULT 0,
    BZJStu       int DEFAULT 0,
    ZGQRPrinted  int DEFAULT 0,
    CanBuy       int DEFAULT 1
);
CREATE INDEX IX_TRegisterMain_PubID ON TRegisterMain (PubID);
GO

CREATE TABLE TRegisterResDetail (
    ID           int IDENTITY(1,1) PRIMARY KEY,
    MainID       int,
    ResID        int,
    PMSort       int DEFAULT 0,
    ResCode      nvarchar(100) DEFAULT '',
    ResName      nvarchar(255) DEFAULT '',
    EarnestMoney float DEFAULT 0
);
CREATE INDEX IX_TRegisterResDetail_MainID ON TRegisterResDetail (MainID);
GO

CREATE TABLE TRegisterUnionDetail (
    ID      int IDENTITY(1,1) PRIMARY KEY,
    MainID  int,
    DvpID   int DEFAULT -1,
    DvpName nvarchar(255) DEFAULT ''
);
CREATE INDEX IX_TRegisterUnionDetail_MainID ON TRegisterUnionDetail (MainID);
GO

CREATE TABLE TBuy (
    ID        int IDENTITY(1,1) PRIMARY KEY,
    UserType  int DEFAULT 0,
    Name      nvarchar(150) DEFAULT '',
    Code      nvarchar(50) DEFAULT '',
    City      nvarchar(100) DEFAULT '',
    AreaClass int DEFAULT 0,
    Address   nvarchar(100) DEFAULT '',
    PostCode  nvarchar(20) DEFAULT '',
    HomePage  nvarchar(255) DEFAULT '',
    LinkName  nvarchar(100) DEFAULT '',
    Tel       nvarchar(100) DEFAULT '',
    Mobile    nvarchar(100) DEFAULT '',
    Email     nvarchar(255) DEFAULT '',
    Bank      nvarchar(255) DEFAULT '',
    BankNo    nvarchar(100) DEFAULT '',
    SFCode    nvarchar(50) DEFAULT ' '
);
GO

CREATE TABLE THP (
    ID     int IDENTITY(1,1) PRIMARY KEY,
    HPCode int,
    UseStu int DEFAULT 1
);
CREATE UNIQUE INDEX UX_THP_HPCode ON THP (HPCode) WHERE HPCode IS NOT NULL;
GO

CREATE TABLE TExdPara (
    ID         int IDENTITY(1,1) PRIMARY KEY,
    UseForType int DEFAULT 0,
    Title      nvarchar(255) DEFAULT ''
);
GO

CREATE TABLE TCalcField (
    ID           int IDENTITY(1,1) PRIMARY KEY,
    PropertyName nvarchar(255) DEFAULT '',
    PropertyType int DEFAULT 0,
    FormatStr    nvarchar(100) DEFAULT '',
    Unit         nvarchar(50) DEFAULT '',
    CalcStr      nvarchar(1000) DEFAULT ''
);

-- Bounds in 万元 (1000000000: no upper bound); rates in percent.
CREATE TABLE TCastRate (
    ID         int IDENTITY(1,1) PRIMARY KEY,
    ResType    int DEFAULT 0,
    MarketType int DEFAULT 0,
    MinMoney   float DEFAULT 0,
    MaxMoney   float DEFAULT 1000000000,
    Rate       float DEFAULT 0,
    RateZR     float DEFAULT 0,
    BXCust     float DEFAULT 0,
    TLCust     float DEFAULT 0,
    OtherCust  float DEFAULT 0
);
GO

CREATE TABLE TFaceModel (
    ID         int IDENTITY(1,1) PRIMARY KEY,
    ModelName  nvarchar(255) DEFAULT '',
    ModelType  int DEFAULT 0,
    IncludePIC int DEFAULT 0,
    PICLeft    int DEFAULT 88,
    PICTop     int DEFAULT 208,
    PICWidth   int DEFAULT 313,
    PICHeight  int DEFAULT 441,
    UseStu     int DEFAULT 0,
    BackImage  varbinary(max),
    ModelTxt   varbinary(max)
);
GO

CREATE TABLE TWordModel (
    ID           int IDENTITY(1,1) PRIMARY KEY,
    ModelName    nvarchar(255) DEFAULT '',
    UseType      int DEFAULT 0,
    ResType      int DEFAULT 13,
    NowUse       int DEFAULT 1,
    ModelContent varbinary(max)
);
GO

CREATE TABLE TSaleDetailed (
    ID        int IDENTITY(1,1) PRIMARY KEY,
    PubID     int,
    PubNo     nvarchar(100) DEFAULT '',
    ResID     int,
    PMSort    int DEFAULT 0,
    OcrOrder  int DEFAULT 0,
    JPTimes   int DEFAULT 0,
    OcrTime   datetime,
    HPCode    int DEFAULT 0,
    DvpID     int DEFAULT -1,
    ZCR       nvarchar(100) DEFAULT '',
    PMZC      nvarchar(100) DEFAULT '',
    JDR       nvarchar(100) DEFAULT '',
    JDJG      nvarchar(255) DEFAULT '',
    PMAddress nvarchar(255) DEFAULT '',
    Price     float DEFAULT 0,
    Total     float DEFAULT 0
);
CREATE INDEX IX_TSaleDetailed_PubID ON TSaleDetailed (PubID);
GO

CREATE TABLE TSaleSuccess (
    ID           int IDENTITY(1,1) PRIMARY KEY,
    BillID       nvarchar(50) DEFAULT '',
    PubID        int,
    ResID        int,
    PMSort       int DEFAULT 0,
    ResTYpe      int DEFAULT 0,
    SaleType     int DEFAULT 0,
    DvpID        int DEFAULT -1,
    DvpName      nvarchar(255) DEFAULT ' ',
    HpCode       int DEFAULT 0,
    ResCode      nvarchar(100) DEFAULT '',
    Qty          float DEFAULT 0,
    Price        float DEFAULT 0,
    Total        float DEFAULT 0,
    OcrTime      datetime,
    SaleYear     nvarchar(10) DEFAULT '',
    SaleMonth    nvarchar(10) DEFAULT '',
    SaleQuarter  nvarchar(10) DEFAULT '',
    DVPCustRate  float DEFAULT 0,
    PRVCustRate  float DEFAULT 0,
    DVPCustTotal float DEFAULT 0, -- yuan, as are the four below
    PRVCustTotal float DEFAULT 0,
    BXCust       float DEFAULT 0,
    TLCust       float DEFAULT 0,
    OtherCust    float DEFAULT 0,
    EnsureStu    int DEFAULT 0
);
CREATE INDEX IX_TSaleSuccess_PubID ON TSaleSuccess (PubID);
GO
