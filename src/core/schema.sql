-- Rozezo database: every table, key, generator and index.
-- Runs once on an empty dialect-1 database whose default character set is
-- WIN1254, so every VARCHAR below holds Turkish Windows text. Date columns
-- hold a date with its time of day: they are declared TIMESTAMP, which is what
-- a dialect-1 DATE is (the engine warns when it is spelled DATE). Columns
-- stand in the order the programs insert them. Keys are drawn from the
-- generators by the program. One trigger, on STOK, keeps the price history,
-- whichever program or till changes a price, two keep the day summaries of
-- GUNLUKSATIS and SATIS: their bodies stand between SET TERM lines, as in
-- isql.
-- Comments in this file carry no semicolons or quote marks, so that the
-- script splits cleanly on semicolons.

-- Every text column below sorts in Turkish alphabetical order and compares
-- by Turkish case rules (UPPER, CONTAINING): the collation PXW_TURK, made
-- the default of the character set before the first table. Indexes on the
-- columns are in that order too, so a list in name order walks its index.
ALTER CHARACTER SET WIN1254 SET DEFAULT COLLATION PXW_TURK;

-- ======================================================================
-- Stock
-- ======================================================================

-- Product master: one row per product, looked up by barcode and listed by name.
CREATE TABLE STOK (
    STK_IDN          INTEGER NOT NULL,
    SONGIRISTAR      TIMESTAMP,
    STOK_BARKOD      VARCHAR(22) NOT NULL,
    STK_ADI          VARCHAR(32) NOT NULL,
    STK_GRUBU        VARCHAR(22),
    TOPTANCI         VARCHAR(22),
    KDV              DOUBLE PRECISION NOT NULL,
    STK_ALIS         DOUBLE PRECISION NOT NULL,
    STK_SATIS        DOUBLE PRECISION NOT NULL,
    STKSATIS2        DOUBLE PRECISION,
    STOK_DEG         DOUBLE PRECISION,
    MINSTOK          DOUBLE PRECISION,
    KASIYER          VARCHAR(12),
    REYON            VARCHAR(22),
    KASAKODU         INTEGER,
    KASAADI          VARCHAR(20),
    KARMARJI         INTEGER,
    SATISTURU        VARCHAR(22),
    MAXSTOK          DOUBLE PRECISION,
    HAMURUNKODU      VARCHAR(22),
    KOLIF_BARKOD     VARCHAR(22),
    KOLIFIYATIKDVSIZ DOUBLE PRECISION,
    STOK_NUM         INTEGER,
    KOLIDEADGR       INTEGER,
    STOK_MEVCUTU     DOUBLE PRECISION,
    NETF             DOUBLE PRECISION,
    CONSTRAINT PK_STOK PRIMARY KEY (STK_IDN)
);
CREATE GENERATOR STOK_STK_IDN_GEN;
CREATE INDEX IX_STOK_STOK_BARKOD ON STOK (STOK_BARKOD);
CREATE INDEX IX_STOK_STK_ADI ON STOK (STK_ADI);
-- Name order with ties by the key, both ways: the product lists read in it
-- without sorting the table, the product master walks it a row at a time.
CREATE INDEX IX_STOK_ADI_IDN ON STOK (STK_ADI, STK_IDN);
CREATE DESCENDING INDEX IX_STOK_ADI_IDN_DESC ON STOK (STK_ADI, STK_IDN);
CREATE INDEX IX_STOK_SATISTURU ON STOK (SATISTURU);
-- The products below their minimum stock (1, the rest 0): the list of them
-- reads only those, not every product. Its key changes only when a product
-- crosses its minimum.
CREATE INDEX IX_STOK_MINIMUM_ALTI ON STOK COMPUTED BY (IIF(STOK_MEVCUTU < MINSTOK, 1, 0));

-- Product groups: a product names its group by GRUP_ADI.
CREATE TABLE GRUB (
    GRUBIDN          INTEGER NOT NULL,
    GRUP_NO          INTEGER,
    GRUP_ADI         VARCHAR(41),
    CONSTRAINT PK_GRUB PRIMARY KEY (GRUBIDN)
);
CREATE GENERATOR GRUB_GRUBIDN_GEN;
CREATE INDEX IX_GRUB_GRUP_ADI ON GRUB (GRUP_ADI);

-- ======================================================================
-- Shelf labels
-- ======================================================================

-- Every selling price a product has had: a row when the product is made and
-- one for each change of STK_SATIS, written by the trigger STOK_FIYATGECMISI
-- (the key from its generator), with the time and the program user the
-- attachment named (else the database user). ESKIFIYAT is empty for a new
-- product, and with KULLANICI for the price a product had when the history
-- began on an older database.
CREATE TABLE FIYATGECMISI (
    FGID             INTEGER NOT NULL,
    STK_IDN          INTEGER NOT NULL,
    ESKIFIYAT        DOUBLE PRECISION,
    YENIFIYAT        DOUBLE PRECISION,
    TARIH            TIMESTAMP NOT NULL,
    KULLANICI        VARCHAR(31),
    CONSTRAINT PK_FIYATGECMISI PRIMARY KEY (FGID)
);
CREATE GENERATOR FIYATGECMISI_FGID_GEN;
-- The latest change of a product first.
CREATE DESCENDING INDEX IX_FIYATGECMISI_STK_IDN_DESC ON FIYATGECMISI (STK_IDN, FGID);

SET TERM ^ ;
CREATE TRIGGER STOK_FIYATGECMISI FOR STOK ACTIVE AFTER INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (INSERTING OR NEW.STK_SATIS IS DISTINCT FROM OLD.STK_SATIS) THEN
        INSERT INTO FIYATGECMISI (FGID, STK_IDN, ESKIFIYAT, YENIFIYAT, TARIH, KULLANICI)
        VALUES (GEN_ID(FIYATGECMISI_FGID_GEN, 1), NEW.STK_IDN,
                IIF(INSERTING, NULL, OLD.STK_SATIS), NEW.STK_SATIS, CURRENT_TIMESTAMP,
                SUBSTRING(COALESCE(CAST(RDB$GET_CONTEXT('USER_SESSION', 'ROZEZO_KULLANICI')
                                        AS VARCHAR(255) CHARACTER SET UTF8), CURRENT_USER) FROM 1 FOR 31));
END^
SET TERM ; ^

-- What a shelf label shows of a product beside STOK: its package quantity
-- and unit (KG, G, L, ML, ADET) for the unit price, and the domestic
-- production mark (1). Written by the label program only.
CREATE TABLE ETIKETURUN (
    STK_IDN          INTEGER NOT NULL,
    PAKETMIKTARI     DOUBLE PRECISION,
    PAKETBIRIMI      VARCHAR(5),
    YERLIURETIM      SMALLINT,
    CONSTRAINT PK_ETIKETURUN PRIMARY KEY (STK_IDN)
);

-- Every shelf label printed: the product, the price printed and the price
-- history row whose price and date it showed, how many, when and by whom.
CREATE TABLE ETIKETBASKI (
    EBID             INTEGER NOT NULL,
    STK_IDN          INTEGER NOT NULL,
    FGID             INTEGER,
    FIYAT            DOUBLE PRECISION,
    ADET             INTEGER,
    TARIH            TIMESTAMP,
    KULLANICI        VARCHAR(31),
    CONSTRAINT PK_ETIKETBASKI PRIMARY KEY (EBID)
);
CREATE GENERATOR ETIKETBASKI_EBID_GEN;
-- Whether the latest price of a product has had its label.
CREATE INDEX IX_ETIKETBASKI_STK_IDN_FGID ON ETIKETBASKI (STK_IDN, FGID);

-- ======================================================================
-- Checkout
-- ======================================================================

-- Lines of the open receipts on the main sales screens, each till's own
-- told apart by TERMINAL.
CREATE TABLE GECICI (
    GSC_IDN          INTEGER NOT NULL,
    GCC_TAR          TIMESTAMP,
    GCC_FIS          INTEGER,
    GCC_STOKADI      VARCHAR(40),
    GCC_STOKNO       INTEGER,
    GCC_BARKOD       VARCHAR(25),
    GCC_FIYATI       DOUBLE PRECISION,
    GCC_TUTARI       DOUBLE PRECISION,
    GCC_KIME         VARCHAR(40),
    GCC_ADEDI        DOUBLE PRECISION,
    GCC_KDVS         DOUBLE PRECISION,
    GCC_NETF         DOUBLE PRECISION,
    GECICI_TKDV      DOUBLE PRECISION,
    KAR              DOUBLE PRECISION,
    TKAR             DOUBLE PRECISION,
    -- The till whose open receipt the line belongs to (core::Settings::till).
    TERMINAL         VARCHAR(40),
    -- The VAT rate of the line in percent, and its unit: "KİLO" (grams of a
    -- weighed product) or "ADET" (pieces); empty on lines of undefined goods.
    GCC_KDVORANI     DOUBLE PRECISION,
    GCC_BIRIM        VARCHAR(5),
    CONSTRAINT PK_GECICI PRIMARY KEY (GSC_IDN)
);
CREATE GENERATOR GECICI_GSC_IDN_GEN;

-- Lines of the open receipt on the fast-sale screen (same shape as GECICI).
CREATE TABLE GCR (
    GSC_IDN          INTEGER NOT NULL,
    GCC_TAR          TIMESTAMP,
    GCC_FIS          INTEGER,
    GCC_STOKADI      VARCHAR(40),
    GCC_STOKNO       INTEGER,
    GCC_BARKOD       VARCHAR(25),
    GCC_FIYATI       DOUBLE PRECISION,
    GCC_TUTARI       DOUBLE PRECISION,
    GCC_KIME         VARCHAR(40),
    GCC_ADEDI        DOUBLE PRECISION,
    GCC_KDVS         DOUBLE PRECISION,
    GCC_NETF         DOUBLE PRECISION,
    GECICI_TKDV      DOUBLE PRECISION,
    KAR              DOUBLE PRECISION,
    TKAR             DOUBLE PRECISION,
    TERMINAL         VARCHAR(40),
    GCC_KDVORANI     DOUBLE PRECISION,
    GCC_BIRIM        VARCHAR(5),
    CONSTRAINT PK_GCR PRIMARY KEY (GSC_IDN)
);
CREATE GENERATOR GCR_GSC_IDN_GEN;

-- Journal of sold lines: one row per line entered on a sales screen.
CREATE TABLE GUNLUKSATIS (
    KAY_IDN          INTEGER NOT NULL,
    TARIH            TIMESTAMP,
    SATISNO          INTEGER,
    BARKODNO         VARCHAR(25),
    ADI              VARCHAR(40),
    SATIS_FIYATI     DOUBLE PRECISION,
    ALISFIYATI       DOUBLE PRECISION,
    SATISTUTARI      DOUBLE PRECISION,
    ISKORANI         SMALLINT,
    KAR_ORANI        SMALLINT,
    GRUBU            VARCHAR(40),
    KASIYER          VARCHAR(40),
    SATIS_ADEDI      DOUBLE PRECISION,
    STOKMEVCUTU      DOUBLE PRECISION,
    KDV              DOUBLE PRECISION,
    NETF             DOUBLE PRECISION,
    STK_GRUBU        VARCHAR(50),
    KAYSE            VARCHAR(5),
    -- The VAT rate of the line in percent (empty on rows written before it
    -- was kept, and on lines of undefined goods).
    KDVORANI         DOUBLE PRECISION,
    CONSTRAINT PK_GUNLUKSATIS PRIMARY KEY (KAY_IDN)
);
CREATE GENERATOR GUNLUKSATIS_KAY_IDN_GEN;
CREATE INDEX IX_GUNLUKSATIS_TARIH ON GUNLUKSATIS (TARIH);
CREATE INDEX IX_GUNLUKSATIS_BARKODNO ON GUNLUKSATIS (BARKODNO);
-- The long periods' totals per product walk it in product order.
CREATE INDEX IX_GUNLUKSATIS_ADI ON GUNLUKSATIS (ADI);
-- A header click on the sold lines of a long period reads its first page
-- down an index of the column (these the other way round) instead of
-- sorting the whole period,
CREATE DESCENDING INDEX IX_GUNLUKSATIS_TARIH_DESC ON GUNLUKSATIS (TARIH);
CREATE DESCENDING INDEX IX_GUNLUKSATIS_ADI_DESC ON GUNLUKSATIS (ADI);
CREATE DESCENDING INDEX IX_GUNLUKSATIS_BARKODNO_DESC ON GUNLUKSATIS (BARKODNO);
-- and down every other column of the grid, both ways.
CREATE INDEX IX_GUNLUKSATIS_ADET ON GUNLUKSATIS (SATIS_ADEDI);
CREATE DESCENDING INDEX IX_GUNLUKSATIS_ADET_DESC ON GUNLUKSATIS (SATIS_ADEDI);
CREATE INDEX IX_GUNLUKSATIS_FIYAT ON GUNLUKSATIS (SATIS_FIYATI);
CREATE DESCENDING INDEX IX_GUNLUKSATIS_FIYAT_DESC ON GUNLUKSATIS (SATIS_FIYATI);
CREATE INDEX IX_GUNLUKSATIS_TUTAR ON GUNLUKSATIS (SATISTUTARI);
CREATE DESCENDING INDEX IX_GUNLUKSATIS_TUTAR_DESC ON GUNLUKSATIS (SATISTUTARI);
CREATE INDEX IX_GUNLUKSATIS_GIRISCIKIS ON GUNLUKSATIS (KASIYER);
CREATE DESCENDING INDEX IX_GUNLUKSATIS_GIRISCIKIS_DESC ON GUNLUKSATIS (KASIYER);
CREATE INDEX IX_GUNLUKSATIS_STKGRUBU ON GUNLUKSATIS (STK_GRUBU);
CREATE DESCENDING INDEX IX_GUNLUKSATIS_STKGRUBU_DESC ON GUNLUKSATIS (STK_GRUBU);
CREATE INDEX IX_GUNLUKSATIS_MEVCUT ON GUNLUKSATIS (STOKMEVCUTU);
CREATE DESCENDING INDEX IX_GUNLUKSATIS_MEVCUT_DESC ON GUNLUKSATIS (STOKMEVCUTU);
CREATE INDEX IX_GUNLUKSATIS_KDV ON GUNLUKSATIS (KDV);
CREATE DESCENDING INDEX IX_GUNLUKSATIS_KDV_DESC ON GUNLUKSATIS (KDV);
CREATE INDEX IX_GUNLUKSATIS_KASIYER ON GUNLUKSATIS (GRUBU);
CREATE DESCENDING INDEX IX_GUNLUKSATIS_KASIYER_DESC ON GUNLUKSATIS (GRUBU);

-- The sold lines of each day as the VAT total counts them, kept by the
-- trigger GUNLUKSATIS_OZET through every insert, change and delete of a
-- GUNLUKSATIS row: GUN the day of TARIH (00:00; lines without a date are not
-- counted), SATIR the lines, KDVSATIR those with a KDV, KDV their sum, ILKKAY
-- the smallest KAY_IDN the row ever counted (where the day begins in key
-- order: no line of the day has a smaller one, as a delete never raises it). Each
-- attachment adds to rows of its own (BAGLANTI = CURRENT_CONNECTION; 0 for
-- the lines an older database held when the summary began), so tills
-- selling at once never change the same row; a day's figures are the sum of
-- its rows.
CREATE TABLE GUNLUKSATISOZET (
    GUN              TIMESTAMP NOT NULL,
    BAGLANTI         INTEGER NOT NULL,
    SATIR            INTEGER NOT NULL,
    KDVSATIR         INTEGER NOT NULL,
    KDV              DOUBLE PRECISION NOT NULL,
    ILKKAY           INTEGER NOT NULL,
    CONSTRAINT PK_GUNLUKSATISOZET PRIMARY KEY (GUN, BAGLANTI)
);

SET TERM ^ ;
CREATE TRIGGER GUNLUKSATIS_OZET FOR GUNLUKSATIS ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
    IF (UPDATING AND NEW.TARIH IS NOT DISTINCT FROM OLD.TARIH AND NEW.KDV IS NOT DISTINCT FROM OLD.KDV) THEN
        EXIT;
    IF (NOT INSERTING AND OLD.TARIH IS NOT NULL) THEN
    BEGIN
        UPDATE GUNLUKSATISOZET SET SATIR = SATIR - 1, KDVSATIR = KDVSATIR - IIF(OLD.KDV IS NULL, 0, 1),
            KDV = KDV - COALESCE(OLD.KDV, 0)
        WHERE GUN = DATEADD(DAY, DATEDIFF(DAY, TIMESTAMP '2000-01-01', OLD.TARIH), TIMESTAMP '2000-01-01')
          AND BAGLANTI = CURRENT_CONNECTION;
        IF (ROW_COUNT = 0) THEN
            INSERT INTO GUNLUKSATISOZET (GUN, BAGLANTI, SATIR, KDVSATIR, KDV, ILKKAY)
            VALUES (DATEADD(DAY, DATEDIFF(DAY, TIMESTAMP '2000-01-01', OLD.TARIH), TIMESTAMP '2000-01-01'),
                    CURRENT_CONNECTION, -1, -IIF(OLD.KDV IS NULL, 0, 1), -COALESCE(OLD.KDV, 0), OLD.KAY_IDN);
    END
    IF (NOT DELETING AND NEW.TARIH IS NOT NULL) THEN
    BEGIN
        UPDATE GUNLUKSATISOZET SET SATIR = SATIR + 1, KDVSATIR = KDVSATIR + IIF(NEW.KDV IS NULL, 0, 1),
            KDV = KDV + COALESCE(NEW.KDV, 0), ILKKAY = MINVALUE(ILKKAY, NEW.KAY_IDN)
        WHERE GUN = DATEADD(DAY, DATEDIFF(DAY, TIMESTAMP '2000-01-01', NEW.TARIH), TIMESTAMP '2000-01-01')
          AND BAGLANTI = CURRENT_CONNECTION;
        IF (ROW_COUNT = 0) THEN
            INSERT INTO GUNLUKSATISOZET (GUN, BAGLANTI, SATIR, KDVSATIR, KDV, ILKKAY)
            VALUES (DATEADD(DAY, DATEDIFF(DAY, TIMESTAMP '2000-01-01', NEW.TARIH), TIMESTAMP '2000-01-01'),
                    CURRENT_CONNECTION, 1, IIF(NEW.KDV IS NULL, 0, 1), COALESCE(NEW.KDV, 0), NEW.KAY_IDN);
    END
END^
SET TERM ; ^

-- Which journal row was written for which open-receipt line: removing a line
-- (also after a restart) removes exactly its own GUNLUKSATIS row. TABLO names
-- the open-receipt table (GECICI or GCR), GSC_IDN the line, KAY_IDN the journal
-- row. Written and removed together with the line.
CREATE TABLE FISSATIR_KAYIT (
    TABLO            VARCHAR(10) NOT NULL,
    GSC_IDN          INTEGER NOT NULL,
    KAY_IDN          INTEGER NOT NULL,
    CONSTRAINT PK_FISSATIR_KAYIT PRIMARY KEY (TABLO, GSC_IDN)
);

-- Journal of closed and cancelled receipts: one row per receipt.
CREATE TABLE SATIS (
    SATIS_ID         INTEGER NOT NULL,
    FIS_NO           INTEGER,
    TARIH            TIMESTAMP,
    TUTAR            DOUBLE PRECISION,
    SATZAMANI        TIMESTAMP,
    KIME             VARCHAR(40) NOT NULL,
    SAT_SEKLI        VARCHAR(30),
    SATIS_TKDV       DOUBLE PRECISION,
    KASIYER          VARCHAR(20),
    CONSTRAINT PK_SATIS PRIMARY KEY (SATIS_ID)
);
CREATE GENERATOR GEN_SATIS_ID;
CREATE INDEX IX_SATIS_TARIH ON SATIS (TARIH);
CREATE INDEX IX_SATIS_SAT_SEKLI ON SATIS (SAT_SEKLI);

-- The receipts of each day by sale type as the receipt total counts them, kept
-- by the trigger SATIS_OZET through every insert, change and delete of a
-- SATIS row: GUN the day of TARIH (00:00; receipts without a date are not
-- counted), ADET the receipts, TUTAR the sum of their TUTAR (an empty one
-- counts 0). Rows per attachment as in GUNLUKSATISOZET.
CREATE TABLE SATISOZET (
    GUN              TIMESTAMP NOT NULL,
    SAT_SEKLI        VARCHAR(30),
    BAGLANTI         INTEGER NOT NULL,
    ADET             INTEGER NOT NULL,
    TUTAR            DOUBLE PRECISION NOT NULL
);
CREATE INDEX IX_SATISOZET_GUN ON SATISOZET (GUN);

SET TERM ^ ;
CREATE TRIGGER SATIS_OZET FOR SATIS ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
    IF (UPDATING AND NEW.TARIH IS NOT DISTINCT FROM OLD.TARIH AND NEW.TUTAR IS NOT DISTINCT FROM OLD.TUTAR
        AND NEW.SAT_SEKLI IS NOT DISTINCT FROM OLD.SAT_SEKLI) THEN
        EXIT;
    IF (NOT INSERTING AND OLD.TARIH IS NOT NULL) THEN
    BEGIN
        UPDATE SATISOZET SET ADET = ADET - 1, TUTAR = TUTAR - COALESCE(OLD.TUTAR, 0)
        WHERE GUN = DATEADD(DAY, DATEDIFF(DAY, TIMESTAMP '2000-01-01', OLD.TARIH), TIMESTAMP '2000-01-01')
          AND BAGLANTI = CURRENT_CONNECTION AND SAT_SEKLI IS NOT DISTINCT FROM OLD.SAT_SEKLI;
        IF (ROW_COUNT = 0) THEN
            INSERT INTO SATISOZET (GUN, SAT_SEKLI, BAGLANTI, ADET, TUTAR)
            VALUES (DATEADD(DAY, DATEDIFF(DAY, TIMESTAMP '2000-01-01', OLD.TARIH), TIMESTAMP '2000-01-01'),
                    OLD.SAT_SEKLI, CURRENT_CONNECTION, -1, -COALESCE(OLD.TUTAR, 0));
    END
    IF (NOT DELETING AND NEW.TARIH IS NOT NULL) THEN
    BEGIN
        UPDATE SATISOZET SET ADET = ADET + 1, TUTAR = TUTAR + COALESCE(NEW.TUTAR, 0)
        WHERE GUN = DATEADD(DAY, DATEDIFF(DAY, TIMESTAMP '2000-01-01', NEW.TARIH), TIMESTAMP '2000-01-01')
          AND BAGLANTI = CURRENT_CONNECTION AND SAT_SEKLI IS NOT DISTINCT FROM NEW.SAT_SEKLI;
        IF (ROW_COUNT = 0) THEN
            INSERT INTO SATISOZET (GUN, SAT_SEKLI, BAGLANTI, ADET, TUTAR)
            VALUES (DATEADD(DAY, DATEDIFF(DAY, TIMESTAMP '2000-01-01', NEW.TARIH), TIMESTAMP '2000-01-01'),
                    NEW.SAT_SEKLI, CURRENT_CONNECTION, 1, COALESCE(NEW.TUTAR, 0));
    END
END^
SET TERM ; ^

-- Receipt counter: a single row with the current receipt number and its date.
CREATE TABLE FIS (
    TARIH            TIMESTAMP NOT NULL,
    FISNO            INTEGER,
    CONSTRAINT PK_FIS PRIMARY KEY (TARIH)
);

-- Quick keys of the sales screen, keyed by the key number.
CREATE TABLE HTUS (
    TUSNO            INTEGER NOT NULL,
    TUSISMI          VARCHAR(40),
    TBARKOD          VARCHAR(30),
    VERIYOLU         VARCHAR(50),
    CONSTRAINT PK_HTUS PRIMARY KEY (TUSNO)
);
CREATE INDEX IX_HTUS_TBARKOD ON HTUS (TBARKOD);

-- Settings of the serial-port scale, one row (column names reused for settings).
CREATE TABLE TAKAS (
    ADI              VARCHAR(30) NOT NULL,
    BARKODNO         VARCHAR(40),
    GRUBU            VARCHAR(20),
    KASIYER          VARCHAR(10),
    TOPTANCI         VARCHAR(35),
    TARIH            VARCHAR(40),
    SAAT             VARCHAR(40),
    CONSTRAINT PK_TAKAS PRIMARY KEY (ADI)
);

-- ======================================================================
-- Cash book and day end
-- ======================================================================

-- Cash book summary: one row per cash event carrying the running balances.
CREATE TABLE KASA (
    KASID            INTEGER NOT NULL,
    TARIH            TIMESTAMP,
    FISNO            INTEGER,
    ISLEMTUR         VARCHAR(20),
    ISLEMSEK         VARCHAR(20),
    MIKTAR           DOUBLE PRECISION,
    BAKIYE           DOUBLE PRECISION,
    NAKIT            DOUBLE PRECISION,
    CARI             DOUBLE PRECISION,
    KREDIKARTI       DOUBLE PRECISION,
    CBAKIYE          DOUBLE PRECISION,
    KBAKIYE          DOUBLE PRECISION,
    TOPLAM           DOUBLE PRECISION,
    EGIDEN           DOUBLE PRECISION,
    IADE             DOUBLE PRECISION,
    EBAKIYE          DOUBLE PRECISION,
    IBAKIYE          DOUBLE PRECISION,
    GUNBASI          DOUBLE PRECISION,
    SODEX            DOUBLE PRECISION,
    MULTINET         DOUBLE PRECISION,
    TAHTOP           DOUBLE PRECISION,
    ODTOP            DOUBLE PRECISION,
    CTAHTOP          DOUBLE PRECISION,
    KAR              DOUBLE PRECISION,
    KASIYER          VARCHAR(20),
    CONSTRAINT PK_KASA PRIMARY KEY (KASID)
);
CREATE GENERATOR KASA_KASID_GEN1;
-- The current balances are the row with the highest KASID, and the engine reads a
-- maximum through a descending index only.
CREATE DESCENDING INDEX IX_KASA_KASID_DESC ON KASA (KASID);

-- Cash book detail: one row per cash movement.
CREATE TABLE KASASETAY (
    KASDID           INTEGER NOT NULL,
    TARIH            TIMESTAMP,
    ISLEMSEK         VARCHAR(20),
    ISLEMTUR         VARCHAR(20),
    TUTAR            DOUBLE PRECISION,
    MUSNO            INTEGER,
    KASIYER          VARCHAR(40),
    FIRMAID          INTEGER,
    MUSADI           VARCHAR(40),
    FIRADI           VARCHAR(40),
    CONSTRAINT PK_KASASETAY PRIMARY KEY (KASDID)
);
CREATE GENERATOR KASASETAY_KASDID_GEN;
CREATE INDEX IX_KASASETAY_TARIH ON KASASETAY (TARIH);

-- Day-end summaries: one row per closed day. Two day ends on one date write
-- two rows, so TARIH is indexed but not unique.
CREATE TABLE GUNGUNSATIS (
    TARIH            TIMESTAMP,
    SAAT             VARCHAR(8),
    TUTAR            DOUBLE PRECISION,
    KASIYER          VARCHAR(10),
    CARI             DOUBLE PRECISION,
    KREDIKARTI       DOUBLE PRECISION,
    NAKIT            DOUBLE PRECISION,
    EVEGIDEN         DOUBLE PRECISION,
    IADE             DOUBLE PRECISION,
    ODTOP            DOUBLE PRECISION,
    TAHTOP           DOUBLE PRECISION,
    GUNBASI          DOUBLE PRECISION,
    KAR              DOUBLE PRECISION
);
CREATE INDEX IX_GUNGUNSATIS_TARIH ON GUNGUNSATIS (TARIH);

-- Where each day end closed the shop's day: the moment, who ended it, and the
-- highest receipt-journal key (SATIS_ID) and sold-line key (KAY_IDN) their
-- generators had given by then. The day a Z report shows is what came after
-- the previous row's keys, up to the row's own. Written by the day end only.
CREATE TABLE GUNSONU (
    GSID             INTEGER NOT NULL,
    TARIH            TIMESTAMP NOT NULL,
    SATIS_ID         INTEGER NOT NULL,
    KAY_IDN          INTEGER NOT NULL,
    KASIYER          VARCHAR(20),
    CONSTRAINT PK_GUNSONU PRIMARY KEY (GSID)
);
CREATE GENERATOR GUNSONU_GSID_GEN;

-- The two parts of a mixed collection (F11), by the receipt's SATIS row: what
-- was paid in cash and what by card. Written with the closing.
CREATE TABLE KARISIKTAHSILAT (
    SATIS_ID         INTEGER NOT NULL,
    NAKIT            DOUBLE PRECISION,
    KREDIKARTI       DOUBLE PRECISION,
    CONSTRAINT PK_KARISIKTAHSILAT PRIMARY KEY (SATIS_ID)
);

-- ======================================================================
-- Customer and supplier accounts, own company
-- ======================================================================

-- Customers with credit accounts.
CREATE TABLE CARILER (
    MUSNO            INTEGER NOT NULL,
    MUS_ADI          VARCHAR(40),
    ISI              VARCHAR(40),
    ISYERI           VARCHAR(40),
    MUS_TEL          VARCHAR(20),
    MUS_CEP          VARCHAR(20),
    MUS_EMAIL        VARCHAR(30),
    TELIS            VARCHAR(20),
    MUS_ADRES        VARCHAR(42),
    ACIKLAMA         VARCHAR(50),
    ALINAN           DOUBLE PRECISION,
    ODENEN           DOUBLE PRECISION,
    BAKIYE           DOUBLE PRECISION,
    TUTAR            DOUBLE PRECISION,
    LIMIT            DOUBLE PRECISION,
    KASIYER          VARCHAR(40),
    MUS_SOYADI       VARCHAR(42),
    KALAN            DOUBLE PRECISION,
    TARIH            TIMESTAMP,
    CARIBAK          DOUBLE PRECISION,
    YODEME           DOUBLE PRECISION,
    VERDARE          VARCHAR(40),
    VERNO            VARCHAR(40),
    CONSTRAINT PK_CARILER PRIMARY KEY (MUSNO)
);
CREATE GENERATOR CARILER_MUSNO_GEN2;
CREATE INDEX IX_CARILER_MUS_ADI ON CARILER (MUS_ADI);
CREATE INDEX IX_CARILER_MUS_TEL ON CARILER (MUS_TEL);

-- Customer account movements, read one customer at a time.
CREATE TABLE CARIDETAY (
    CARIID           INTEGER NOT NULL,
    MUSNO            INTEGER,
    SATNO            INTEGER,
    TARIH            TIMESTAMP,
    TUTARI           DOUBLE PRECISION,
    KASIYER          VARCHAR(40),
    SAAT             TIMESTAMP,
    BARKOD           VARCHAR(20),
    ADI              VARCHAR(40),
    ADEDI            DOUBLE PRECISION,
    FIYATI           DOUBLE PRECISION,
    TUTAR            DOUBLE PRECISION,
    KALAN            DOUBLE PRECISION,
    CARIHESAP        DOUBLE PRECISION,
    KREDIKARTI       DOUBLE PRECISION,
    SODEX            DOUBLE PRECISION,
    MULTINET         DOUBLE PRECISION,
    GENELTOPLAM      DOUBLE PRECISION,
    KDV              DOUBLE PRECISION,
    NETF             DOUBLE PRECISION,
    CARITAH          DOUBLE PRECISION,
    BORCVER          DOUBLE PRECISION,
    HARCAMASEB       VARCHAR(42),
    HMIKTAR          DOUBLE PRECISION,
    CONSTRAINT PK_CARIDETAY PRIMARY KEY (CARIID)
);
CREATE GENERATOR CARIDETAY_CARIID_GEN;
CREATE INDEX IX_CARIDETAY_MUSNO ON CARIDETAY (MUSNO);
-- One customer's movements in key order: the account reads them through this
-- index alone instead of walking every customer's movements in key order.
CREATE INDEX IX_CARIDETAY_MUSNO_CARIID ON CARIDETAY (MUSNO, CARIID);

-- Customer account documents, read one customer at a time.
CREATE TABLE CARIDOK (
    CARIDOKID        INTEGER NOT NULL,
    MUSNO            SMALLINT,
    SATNO            INTEGER,
    TARIH            TIMESTAMP,
    SAAT             TIMESTAMP,
    TUTAR            DOUBLE PRECISION,
    ODENEN           DOUBLE PRECISION,
    KALAN            DOUBLE PRECISION,
    KASIYER          VARCHAR(40),
    CONSTRAINT PK_CARIDOK PRIMARY KEY (CARIDOKID)
);
CREATE GENERATOR CARIDOK_CARIDOKID_GEN;
CREATE INDEX IX_CARIDOK_MUSNO ON CARIDOK (MUSNO);

-- Scales placed at customers (MUS_N0 ends in the digit zero).
CREATE TABLE TERAZI (
    CIHAZIID         INTEGER NOT NULL,
    MUS_N0           INTEGER,
    SERINO           VARCHAR(30),
    MARKA            VARCHAR(40),
    CEKERI           INTEGER,
    CONSTRAINT PK_TERAZI PRIMARY KEY (CIHAZIID)
);
CREATE GENERATOR TERAZI_CIHAZIID_GEN;
CREATE INDEX IX_TERAZI_MUS_N0 ON TERAZI (MUS_N0);

-- Suppliers.
CREATE TABLE FIRMA (
    FIRMAID          INTEGER NOT NULL,
    ADI              VARCHAR(50),
    ADRES1           VARCHAR(40),
    ADRES2           VARCHAR(40),
    TEL1             VARCHAR(20),
    TEL2             VARCHAR(20),
    SEHIR            VARCHAR(25),
    VERGI_D          VARCHAR(20),
    VERGI_N          VARCHAR(20),
    YETKILI          VARCHAR(25),
    YETKILICEP       VARCHAR(25),
    FAX              VARCHAR(20),
    ODENEN           DOUBLE PRECISION,
    KALAN            DOUBLE PRECISION,
    TUTAR            DOUBLE PRECISION,
    BAKIYE           DOUBLE PRECISION,
    TARIH            TIMESTAMP,
    BANHESAP         VARCHAR(30),
    SUBEKODU         VARCHAR(30),
    CONSTRAINT PK_FIRMA PRIMARY KEY (FIRMAID)
);
CREATE GENERATOR FIRMA_FIRMAID_GEN;
CREATE INDEX IX_FIRMA_ADI ON FIRMA (ADI);

-- Supplier account movements, read one supplier at a time.
CREATE TABLE FCARIDETAY (
    FCARIID          INTEGER NOT NULL,
    FIRMAID          INTEGER,
    TARIH            TIMESTAMP,
    TUTARI           DOUBLE PRECISION,
    KASIYER          VARCHAR(40),
    SAAT             TIMESTAMP,
    ADEDI            DOUBLE PRECISION,
    BARKOD           VARCHAR(20),
    TUTAR            DOUBLE PRECISION,
    ADI              VARCHAR(40),
    KALAN            DOUBLE PRECISION,
    SAATNO           INTEGER,
    FIYATI           DOUBLE PRECISION,
    CARIHESAP        DOUBLE PRECISION,
    KREDIKARTI       DOUBLE PRECISION,
    SODEX            DOUBLE PRECISION,
    MULTINET         DOUBLE PRECISION,
    GENELTOPLAM      DOUBLE PRECISION,
    FATURANO         VARCHAR(25),
    KDV              DOUBLE PRECISION,
    NETF             DOUBLE PRECISION,
    CONSTRAINT PK_FCARIDETAY PRIMARY KEY (FCARIID)
);
CREATE GENERATOR FCARIDETAY_FCARIID_GEN;
CREATE INDEX IX_FCARIDETAY_FIRMAID ON FCARIDETAY (FIRMAID);
-- One supplier's movements in key order, as the supplier window lists them.
CREATE INDEX IX_FCARIDETAY_FIRMAID_FCARIID ON FCARIDETAY (FIRMAID, FCARIID);

-- The own details of the shop, one row.
CREATE TABLE TBL_TABLO1 (
    KODU             INTEGER NOT NULL,
    ADI              VARCHAR(60),
    ADRES            VARCHAR(80),
    SEHIR            VARCHAR(30),
    TEL1             VARCHAR(15),
    TEL2             VARCHAR(15),
    TELCEP           VARCHAR(15),
    VDAIRE           VARCHAR(30),
    VNUMARA          VARCHAR(11),
    YETKILI          VARCHAR(30),
    BAKIYE           DOUBLE PRECISION,
    CONSTRAINT PK_TBL_TABLO1 PRIMARY KEY (KODU)
);

-- ======================================================================
-- Administration
-- ======================================================================

-- Users with their rights (True or False each). SIFRE holds a salted password hash.
CREATE TABLE SIFRE (
    SIFID            INTEGER NOT NULL,
    AD               VARCHAR(20),
    SOYAD            VARCHAR(20),
    KULLANICIADI     VARCHAR(20),
    SIFRE            VARCHAR(128),
    SATIS            VARCHAR(5),
    ALIS             VARCHAR(5),
    AYARLAR          VARCHAR(5),
    NAKITGIRIS       VARCHAR(5),
    NAKITCIKIS       VARCHAR(5),
    KASASILME        VARCHAR(5),
    NAKITDEVRI       VARCHAR(5),
    YEDEKLEME        VARCHAR(5),
    GERIALMA         VARCHAR(5),
    TANIMLAMA        VARCHAR(5),
    GUNCELLEME       VARCHAR(5),
    STOKGIRISI       VARCHAR(5),
    STOKCIKISI       VARCHAR(5),
    STOKDURUMU       VARCHAR(5),
    TAHSILAT         VARCHAR(5),
    ODEME            VARCHAR(5),
    ALISRAPORU       VARCHAR(5),
    SATISRAPORU      VARCHAR(5),
    CONSTRAINT PK_SIFRE PRIMARY KEY (SIFID)
);
CREATE GENERATOR SIFID;
CREATE INDEX IX_SIFRE_KULLANICIADI ON SIFRE (KULLANICIADI);

-- Second user table: PASS of its first row is the supervisor password (a salted hash).
CREATE TABLE USERS (
    ID               INTEGER NOT NULL,
    K_ADI            VARCHAR(10),
    PASS             VARCHAR(128),
    ADSOYAD          VARCHAR(25),
    HAK1             VARCHAR(1),
    HAK2             VARCHAR(1),
    HAK3             VARCHAR(1),
    HAK4             VARCHAR(1),
    HAK5             VARCHAR(1),
    HAK6             VARCHAR(1),
    HAK7             VARCHAR(1),
    HAK8             VARCHAR(1),
    HAK9             VARCHAR(1),
    HAK10            VARCHAR(1),
    HAK11            VARCHAR(1),
    HAK12            VARCHAR(1),
    HAK13            VARCHAR(1),
    HAK14            VARCHAR(1),
    HAK15            VARCHAR(1),
    CONSTRAINT PK_USERS PRIMARY KEY (ID)
);

-- The data path: the database file the sales screen works on, one row.
CREATE TABLE VERI (
    VERID            INTEGER NOT NULL,
    YOL              VARCHAR(99),
    CONSTRAINT PK_VERI PRIMARY KEY (VERID)
);
CREATE GENERATOR VERI;

-- ======================================================================
-- Stocktakes and suppliers price lists
-- ======================================================================

-- A stocktake: opened by name, counted on any till, then closed (K) or
-- cancelled (I), open (A) until then. GRUP is the group it counts, empty for
-- every product. KASALAR counts the tills that joined it. Written by
-- books::Stocktakes only, as are the three tables after it.
CREATE TABLE SAYIM (
    SAYIMID          INTEGER NOT NULL,
    ADI              VARCHAR(40) NOT NULL,
    GRUP             VARCHAR(22),
    DURUM            VARCHAR(1) NOT NULL,
    ACILIS           TIMESTAMP,
    ACAN             VARCHAR(31),
    KAPANIS          TIMESTAMP,
    KAPATAN          VARCHAR(31),
    SIFIRLANDI       SMALLINT,
    KASALAR          INTEGER,
    CONSTRAINT PK_SAYIM PRIMARY KEY (SAYIMID)
);
CREATE GENERATOR SAYIM_SAYIMID_GEN;
CREATE INDEX IX_SAYIM_DURUM ON SAYIM (DURUM);

-- Each till counting a stocktake: its row is what a scan of that till
-- changes first, and the closing locks every one of them, so no scan slips
-- in while the count is being closed. ACIK 1 while it takes scans.
CREATE TABLE SAYIMKASA (
    SAYIMID          INTEGER NOT NULL,
    TERMINAL         VARCHAR(40) NOT NULL,
    ACIK             SMALLINT NOT NULL,
    OKUTMA           INTEGER,
    SONOKUTMA        TIMESTAMP,
    CONSTRAINT PK_SAYIMKASA PRIMARY KEY (SAYIMID, TERMINAL)
);

-- Every scan of a stocktake: the quantity counted (pieces, or grams of a
-- weighed product) and the stock the product had at that moment. STK_IDN
-- is empty for a barcode no product had.
CREATE TABLE SAYIMSATIR (
    SSID             INTEGER NOT NULL,
    SAYIMID          INTEGER NOT NULL,
    STK_IDN          INTEGER,
    BARKOD           VARCHAR(22),
    MIKTAR           DOUBLE PRECISION,
    STOKANINDA       DOUBLE PRECISION,
    TARIH            TIMESTAMP,
    KULLANICI        VARCHAR(31),
    TERMINAL         VARCHAR(40),
    CONSTRAINT PK_SAYIMSATIR PRIMARY KEY (SSID)
);
CREATE GENERATOR SAYIMSATIR_SSID_GEN;
CREATE INDEX IX_SAYIMSATIR_SAYIMID_STK_IDN ON SAYIMSATIR (SAYIMID, STK_IDN);

-- The stock adjustments of a closed stocktake, one for each product whose
-- stock it changed: the stock just before (ONCEKI), the count (SAYILAN, 0
-- for a product never counted and set to 0), the stock at the products
-- first scan (SAYIMDAKI), the change (FARK) and what the stock became
-- (SONRAKI), its value at the buying price (DEGER), when and by whom.
CREATE TABLE SAYIMFARK (
    SFID             INTEGER NOT NULL,
    SAYIMID          INTEGER NOT NULL,
    STK_IDN          INTEGER NOT NULL,
    BARKOD           VARCHAR(22),
    ADI              VARCHAR(32),
    SATISTURU        VARCHAR(22),
    ONCEKI           DOUBLE PRECISION,
    SAYILAN          DOUBLE PRECISION,
    SAYIMDAKI        DOUBLE PRECISION,
    FARK             DOUBLE PRECISION,
    SONRAKI          DOUBLE PRECISION,
    ALIS             DOUBLE PRECISION,
    DEGER            DOUBLE PRECISION,
    TARIH            TIMESTAMP,
    KULLANICI        VARCHAR(31),
    CONSTRAINT PK_SAYIMFARK PRIMARY KEY (SFID)
);
CREATE GENERATOR SAYIMFARK_SFID_GEN;
CREATE INDEX IX_SAYIMFARK_SAYIMID ON SAYIMFARK (SAYIMID);

-- Which column of a suppliers price list holds which field (ALAN: BARKOD,
-- AD, ALIS, SATIS, KDV, GRUP, BIRIM), by the columns header, kept per
-- supplier (TEDARIKCI in capitals).
CREATE TABLE FIYATLISTESUTUN (
    TEDARIKCI        VARCHAR(50) NOT NULL,
    ALAN             VARCHAR(10) NOT NULL,
    SUTUN            VARCHAR(60) NOT NULL,
    CONSTRAINT PK_FIYATLISTESUTUN PRIMARY KEY (TEDARIKCI, ALAN)
);

-- ======================================================================
-- Receipts sold while the server was away (docs/architecture.md, "When
-- the server is away")
-- ======================================================================

-- Every receipt a till sold offline and sent, by the identity the till gave
-- it: its name, a sequence of its own and a UUID. Written in the unit of
-- work that stores the receipt, so a receipt sent twice is stored once.
-- SATIS_ID is its receipt-journal row (empty for a refused one).
CREATE TABLE KASAFIS (
    TERMINAL         VARCHAR(40) NOT NULL,
    SIRA             INTEGER NOT NULL,
    UUID             VARCHAR(36) NOT NULL,
    FIS_NO           INTEGER,
    SATIS_ID         INTEGER,
    SATILDI          TIMESTAMP,
    ALINDI           TIMESTAMP,
    CONSTRAINT PK_KASAFIS PRIMARY KEY (TERMINAL, SIRA)
);
CREATE UNIQUE INDEX UX_KASAFIS_UUID ON KASAFIS (UUID);

-- The block of receipt numbers each till holds for the receipts it sells
-- while the server is away, taken from FIS (ILK to SON, both given).
CREATE TABLE FISBLOK (
    TERMINAL         VARCHAR(40) NOT NULL,
    ILK              INTEGER NOT NULL,
    SON              INTEGER NOT NULL,
    TARIH            TIMESTAMP,
    CONSTRAINT PK_FISBLOK PRIMARY KEY (TERMINAL)
);

-- Each till's queue as the server last heard of it: BEKLEYEN receipts not
-- sent yet, when it was heard of (SONGORULME), its sales screen open (ACIK 1).
CREATE TABLE KASADURUM (
    TERMINAL         VARCHAR(40) NOT NULL,
    BEKLEYEN         INTEGER NOT NULL,
    SONGORULME       TIMESTAMP,
    ACIK             SMALLINT,
    CONSTRAINT PK_KASADURUM PRIMARY KEY (TERMINAL)
);

-- Receipts sold offline that the server refused for good (a product or a
-- customer removed meanwhile): what the owner sees; the receipt itself
-- stays in that till's queue.
CREATE TABLE REDDEDILENFIS (
    TERMINAL         VARCHAR(40) NOT NULL,
    SIRA             INTEGER NOT NULL,
    FIS_NO           INTEGER,
    TUTAR            DOUBLE PRECISION,
    SATILDI          TIMESTAMP,
    NEDEN            VARCHAR(200),
    ALINDI           TIMESTAMP,
    CONSTRAINT PK_REDDEDILENFIS PRIMARY KEY (TERMINAL, SIRA)
);
