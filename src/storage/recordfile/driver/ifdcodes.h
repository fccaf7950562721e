#pragma once
// The numbers the record driver speaks in: the error classes callers test
// (MaxErrorClass, the engine's class), the status codes of the driver layer
// pushed on the error stack, and the function codes of the operation frame.
// The values are part of the error dump and of what callers compare, so
// they never change.

#include <cstdint>

namespace melvok {

// Error classes: 0 success, 1 not found or end, 2 lock conflict, 3 undone by
// the journal, 4 fatal, 5 wrong use of the driver, 99 unknown code.
enum IFDFehlerKlasse : int32_t {
    IFDKlasseOk = 0,
    IFDKlasseNichtGefunden = 1,
    IFDKlasseSperre = 2,
    IFDKlasseJournal = 3,
    IFDKlasseFatal = 4,
    IFDKlasseBedienung = 5,
    IFDKlasseUnbekannt = 99,
};

// Status codes of the driver layer. From 12288 on, the top hexadecimal digit
// minus 2 is the class (IsamErrorClass); the engine's own codes lie below.
enum IFDFehler : int32_t {
    IFDErrErsterCode = 12288,  // first code of the driver layer
    IFDErrLetzterCode = 32767, // last code of the driver layer

    // Class 1.
    IFDErrRecDeleted = 12289,          // the record's deletion mark is set
    IFDErrNoSubKey = 12292,            // no key begins with the text
    IFDErrRecChanged = 12309,          // changed by another station meanwhile
    IFDErrFileMissing = 12323,         // file missing and not to be created
    IFDErrCreateDeclined = 12328,      // creating the file declined
    IFDErrNoRelation = 12338,          // no such relation
    IFDErrPositionNotFound = 12351,    // saved position not found
    IFDErrDependentExists = 12353,     // a dependent record exists
    IFDErrNoSequRec = 12357,           // no live record in reference order
    IFDErrDriverNotRegistered = 12364, // no driver of that name
    IFDErrMasterMissing = 12372,       // relation key check: master missing
    IFDErrMasterLocked = 12373,        // relation key check: lock conflict
    IFDErrReentered = 28770,           // called while an operation runs (class 1)

    // Class 2.
    IFDErrIndexDefectReadOnly = 16478, // damaged index on a read-only driver

    // Class 4.
    IFDErrNoMemRecLockList = 24578,
    IFDErrCloseAfterMismatch = 24590,
    IFDErrRecLenDiffers = 24591,
    IFDErrAutoValueOverflow = 24592,
    IFDErrLockModeRefused = 24603,
    IFDErrEngineStartFailed = 24604,
    IFDErrNoMemOpenRing = 24605,
    IFDErrNoHandleFree = 24606,
    IFDErrDriverInvalid = 24607,
    IFDErrNoMemKeyDescr = 24608,
    IFDErrNoMemBuffer = 24609,
    IFDErrNoMemVRecBuffer = 24610,
    IFDErrNoMemRelation = 24617,
    IFDErrUndoKeyChangeFailed = 24642,
    IFDErrKeysDifferFromFile = 24653,

    // Class 5: wrong use of the driver.
    IFDErrNotStarted = 28675,
    IFDErrNoFileName = 28677,
    IFDErrNoKeyDescr = 28678,
    IFDErrNoWorkBuffer = 28679,
    IFDErrNoTempBuffer = 28680,
    IFDErrNoSaveBuffer = 28681,
    IFDErrRecLenTooSmall = 28682,
    IFDErrTooManyKeys = 28683,
    IFDErrKeyTooLong = 28685,
    IFDErrAddDeletedRec = 28689,
    IFDErrUndoCountShort = 28690,
    IFDErrChangeNoCurrent = 28691,
    IFDErrChangeDeletedRec = 28692,
    IFDErrDeleteNoCurrent = 28694,
    IFDErrRelationNoAutoKey = 28695,
    IFDErrRelationNoAutoKey2 = 28696,
    IFDErrTooFewHandles = 28698,
    IFDErrKeyNrRange = 28709,
    IFDErrKeyNotDefined = 28710,
    IFDErrFieldOutsideWork = 28711,
    IFDErrMoveKeyNrRange = 28714,
    IFDErrStepNoCurrent = 28715,
    IFDErrWriteLenTooLarge = 28716,
    IFDErrKeyLenZero = 28717,
    IFDErrFixLenDiffers = 28718,
    IFDErrRelationTwice = 28719,
    IFDErrRelationCycle = 28720,
    IFDErrAutoKeyUndefined = 28721,
    IFDErrMasterInUse = 28723,
    IFDErrStopWithDrivers = 28724,
    IFDErrVersionDiffers = 28725,
    IFDErrAutoFieldNotAtEnd = 28726,
    IFDErrNoKeyBuilder = 28727,
    IFDErrNameTaken = 28728,
    IFDErrDerivedNotAtEnd = 28729,
    IFDErrNoDerivedKeyNr = 28731,
    IFDErrNoSecDerivedKeyNr = 28732,
    IFDErrRelationToSelf = 28734,
    IFDErrPositionInvalidDriver = 28736,
    IFDErrReadLenTooSmall = 28739,
    IFDErrWriteLenTooSmall = 28740,
    IFDErrSequNoCurrent = 28742,
    IFDErrNoWriteLen = 28743,
    IFDErrAlreadyStarted = 28744,
    IFDErrNoAutoField = 28745,
    IFDErrInitialValue = 28746,
    IFDErrIncrement = 28747,
    IFDErrMasterNeedsDerivedKey = 28750,
    IFDErrDependentNoDerivedKey = 28751,
    IFDErrDeleteAlteredWork = 28752,
    IFDErrDerivedFieldTest = 28753,
    IFDErrVarLenNotBelowBuffer = 28754,
    IFDErrMasterKeyDup = 28758,
    IFDErrMasterKeyUndefined = 28759,
    IFDErrTraceReentered = 28760,
    IFDErrEmptyName = 28761,
    IFDErrNoSecondaryLink = 28762,
    IFDErrReadOnlyWhileLocked = 28765,
    IFDErrRebuildReadOnly = 28767,
    IFDErrDerivedFieldTaken = 28768,
    IFDErrDerivedKeyNrTaken = 28769,
};

// Engine codes the driver layer tells apart but the engine never reports
// on this system (drive not ready; a second access-denied form).
enum IFDEngineCode : int32_t {
    IFDEngineDriveNotReady = 10110,
    IFDEngineAccessDenied2 = 10141,
};

// Function codes of the operations. The top hexadecimal digit is the
// frame's check level: 0 none, 1 a valid driver, 2 the file open, 3 the
// caller's locks noted, 4 the relations reset.
enum IFDFunktion : uint16_t {
    // Process-wide operations and construction.
    IFDFnEngineStart = 38,
    IFDFnInit = 39,
    IFDFnCloseAllFiles = 68,
    IFDFnGetNextRelationDriver = 94,
    IFDFnEngineStop = 96,
    IFDFnFindDriverByName = 101,
    // Level 1.
    IFDFnCreateFile = 4119,
    IFDFnRebuildIndex = 4120,
    IFDFnCloseFile = 4122,
    IFDFnDestroy = 4136,
    IFDFnDefineKey = 4137,
    IFDFnSetAutoKey = 4138,
    IFDFnSetRelationDriver = 4139,
    IFDFnSetRelationDriverLinkOption = 4140,
    IFDFnSetUserCompare = 4141,
    IFDFnResetUserCompare = 4142,
    IFDFnSetRetries = 4143,
    IFDFnGetLastUserKey = 4144,
    IFDFnGetLastKeyRef = 4145,
    IFDFnGetWorkLen = 4146,
    IFDFnSetWriteWorkLen = 4147,
    IFDFnClearWorkBuffer = 4148,
    IFDFnClearWorkBufferUnused = 4149,
    IFDFnRestoreWorkBuffer = 4152,
    IFDFnCheckLinkOk = 4153,
    IFDFnGetLastLinkOp = 4154,
    IFDFnRemoveRelationDriver = 4155,
    IFDFnSetSecondaryRelation = 4156,
    IFDFnGetTempBufferAddress = 4157,
    IFDFnGetWorkRefNr = 4158,
    IFDFnBuildKeyWithNumber = 4159,
    IFDFnGetRelationKeyNr = 4160,
    IFDFnGetDerivedKeyNr = 4161,
    IFDFnCutAutoRelation = 4162,
    IFDFnGetRelationDriverLinkOption = 4163,
    IFDFnDependentExist = 4165,
    IFDFnSaveDriverStatus = 4166,
    IFDFnSetLockRetries = 4169,
    IFDFnGetLockRetries = 4170,
    IFDFnSetReadWorkLen = 4171,
    IFDFnGetTempLen = 4173,
    IFDFnGetSecondaryLinkBuffer = 4174,
    IFDFnSetSecondaryLinkBuffer = 4175,
    IFDFnResetSecondaryLinkBuffer = 4176,
    IFDFnGetSecondaryLinkLen = 4177,
    IFDFnDeleteFile = 4178,
    IFDFnGetWorkBufferAddress = 4186,
    IFDFnSetAutoValues = 4187,
    IFDFnGetSaveBufferAddress = 4188,
    IFDFnGetSaveLen = 4189,
    IFDFnGetDriverName = 4196,
    IFDFnSetReXUserProc = 4198,
    IFDFnNoReXUserProc = 4199,
    IFDFnSetActiveKeyNr = 4200,
    IFDFnSetActBuffersOnDataChange = 4201,
    IFDFnGetActBuffersOnDataChange = 4202,
    IFDFnSetFlushAfterWrite = 4204,
    IFDFnGetFlushAfterWrite = 4205,
    IFDFnIsRelated = 4206,
    IFDFnSetLinkOptionByte = 4209,
    IFDFnGetLinkOptionByte = 4210,
    IFDFnGetNextDependentDriver = 4211,
    IFDFnGetDerivedKeyAndNr = 4212,
    IFDFnGetRelationDescrRec = 4213,
    IFDFnGetActiveKeyNr = 4214,
    IFDFnSetCheckRelations = 4216,
    IFDFnGetCheckRelations = 4217,
    IFDFnSetCheckDepExOnDelete = 4220,
    IFDFnGetCheckDepExOnDelete = 4221,
    IFDFnSetReadOnlyMode = 4223,
    IFDFnSetKeyName = 4231,
    IFDFnGetKeyName = 4232,
    IFDFnIsRootDriver = 4235,
    // Level 2.
    IFDFnLockRec = 8193,
    IFDFnUnlockRec = 8194,
    IFDFnLockFileBlock = 8195,
    IFDFnReadLockFileBlock = 8196,
    IFDFnUnLockFileBlock = 8197,
    IFDFnOpenFile = 8217,
    IFDFnMinimumDatKeys = 8289,
    IFDFnKeyRecordSize = 8290,
    IFDFnDatRecordSize = 8291,
    IFDFnUnLockAllRecs = 8325,
    IFDFnGetInternalDialogID = 8326,
    // Level 3.
    IFDFnChangeKey = 12294,
    IFDFnAddKey = 12299,
    IFDFnCreateAutoKey = 12300,
    IFDFnDeleteKey = 12303,
    IFDFnKeyExists = 12305,
    IFDFnClearKey = 12317,
    IFDFnNextKey = 12318,
    IFDFnPrevKey = 12319,
    IFDFnSearchKey = 12320,
    IFDFnFindKey = 12321,
    IFDFnFindKeyandRef = 12322,
    IFDFnSearchKeyandRef = 12323,
    IFDFnNextDiffKey = 12324,
    IFDFnPrevDiffKey = 12325,
    IFDFnUsedRecs = 12342,
    IFDFnFreeRecs = 12343,
    IFDFnSubKeyExists = 12360,
    IFDFnCountKeys = 12364,
    IFDFnFileLen = 12372,
    IFDFnDeleteAllKeys = 12395,
    IFDFnGetApprRelPos = 12399,
    IFDFnGetApprKeyAndRef = 12400,
    IFDFnUsedKeys = 12411,
    // Level 4.
    IFDFnChangeRec = 16391,
    IFDFnGetRecByRefNr = 16392,
    IFDFnNextRec = 16393,
    IFDFnPrevRec = 16394,
    IFDFnDeleteRec = 16397,
    IFDFnAddRec = 16398,
    IFDFnSearchRec = 16400,
    IFDFnFindRec = 16402,
    IFDFnFindKeyAndRefRec = 16403,
    IFDFnSearchKeyAndRefRec = 16404,
    IFDFnNextDiffRec = 16405,
    IFDFnPrevDiffRec = 16406,
    IFDFnFirstRec = 16411,
    IFDFnLastRec = 16412,
    IFDFnRestoreDriverStatus = 16455,
    IFDFnGetRelations = 16467,
    IFDFnGetFirstSequRec = 16469,
    IFDFnGetLastSequRec = 16470,
    IFDFnGetPrevSequRec = 16471,
    IFDFnGetNextSequRec = 16472,
    IFDFnGetSequRec = 16473,
    IFDFnGetRelationTo = 16503,
};

} // namespace melvok
