-- Shipped data: the parameter row, the exchange-rate row and the default display templates.
-- The templates' label files and backgrounds are written by the program (DbBuilder) under their IDs.
-- Two bidding templates: 5 without the lot picture, named so that it comes first where templates
-- are listed by name (the announcement's default choice, the lot editor's picker), so a first lot
-- saves without a picture; 2 shows the main picture for houses that attach one.

INSERT INTO TPara (ID, ManagerPass, EntName, EntAddress, OrderCity, OrderCitySmp, BankName, BankNo,
                   CanUseDec, JJHPNoReg, DefaultTLCust, ServerCustStyle, UseCJZS, HPSelectGridColor,
                   CheckZCRInfo, SHowHisPubOnStart, HintAutoBakOnClose, ClientVerExd)
VALUES (1, '', '某某拍卖有限公司', '', '', '', '', '',
        0, 0, 0, 0, 0, 5951908,
        0, 1, 1, '');

INSERT INTO TWHBL (USD, HKD, EUR) VALUES (0, 0, 0);

INSERT INTO TFaceModel (ID, ModelName, ModelType, IncludePIC, PICLeft, PICTop, PICWidth, PICHeight, UseStu, SelectStu)
VALUES (1, '系统名称', 0, 0, 88, 208, 313, 441, 0, 0),
       (2, '竞价显示', 5, 1, 88, 208, 313, 441, 0, 0),
       (3, '流拍显示', 6, 0, 88, 208, 313, 441, 0, 0),
       (4, '交易成功', 7, 0, 88, 208, 313, 441, 0, 0),
       (5, '标准竞价显示', 5, 0, 88, 208, 313, 441, 0, 0);
