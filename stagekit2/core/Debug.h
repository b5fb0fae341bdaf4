#pragma once
// Base class of nearly every object of the library and the game: a name, an
// id and a few descriptive texts, a process-wide table of live objects
// (reported at exit) and the debug log "debug.txt". Also the product texts,
// the local-files switch of the file layer and the crash marker that notices
// a run which did not end cleanly.
//
// Log line: ten columns of milliseconds, ": ", the identity in parentheses,
// ": ", the message, CR LF. Levels: above 0 verbosity (written only below the
// object's log level), 0 always, -1 an error, -2 a caught failure, -99 a raw
// line without identity.
#include <atomic>
#include <cstdarg>
#include <string>

class Rectangle;

class Debug {
 public:
  Debug();
  Debug(std::u16string name, int value);
  virtual ~Debug();
  Debug(const Debug& other);
  Debug& operator=(const Debug& other);

  // Called with every message DebugVar2 writes (without the identity).
  virtual void DebugFinal(std::u16string text);
  virtual std::u16string GetCopyright();

  // ---- identity ----
  void SetName(std::u16string name);
  std::u16string GetName() const;
  void SetShortName(std::u16string name);
  std::u16string GetShortName() const;
  void SetPos(std::u16string text);
  void SetSize(std::u16string text);
  void SetId(std::u16string text);
  // "(" short name ")", or "(" name ":" pos ":" size ":" id "---" live ")".
  std::u16string GetFullName() const;
  // The object's number.
  int GetObjectId() const { return m_id; }
  // The integer given to the two-argument constructor.
  int GetConstructionValue() const { return m_value; }
  // The UseDebugVar switch as it was when this object was built.
  bool GetDebugVarFlag() const { return m_useDebugVar; }

  static int GetTrackLifetime();
  static bool IsHeapValid();
  void DumpProfile();

  // ---- logging ----
  // A formatted line (wide printf conventions: %ls wide text, %d integers).
  // Text from callers, files or names goes in as an argument, never as the
  // format.
  void DebugVar2(int level, const char16_t* format, ...);
  // The same with the arguments already gathered. Not an overload of
  // DebugVar2: a literal 0 argument would pick it.
  void DebugVar2V(int level, const char16_t* format, va_list args);
  // One line with the identity, whatever the level settings.
  void DebugOut(const std::u16string& text);
  void DebugOut(const std::u16string& text, int n);
  void DebugOut(const std::u16string& a, const std::u16string& b);
  // The text as a line without identity.
  void DebugRaw(const std::u16string& text);
  // "text - x, y, w, h"; only while this object's debug-var flag is set.
  void DebugRect(int level, const std::u16string& text, Rectangle& rect);
  // Source file and line for the next error line.
  void DebugSet(const char* file, int line);
  // Writes the text as a caught failure (level -2) from a passing object.
  static void DebugCatch(const std::u16string& text);
  static void DebugFlush();
  // The banner with the copyright, framework and product versions.
  void DebugInit();

  void SetLogLevel(int level);
  int GetLogLevel();
  void SetDebugFlag(bool on);
  bool GetDebugFlag();
  // Sets (clears) this object's debug flag, and the process-wide logging
  // switch too when global is true.
  void DebugOn(bool global);
  void DebugOff(bool global);

  // The next object built writes whatever its log level.
  static void ForceDebugOn();
  static void UseDebugVar(bool on);
  // Not 0: every DebugVar2 line is flushed to disk at once.
  static void ForceDebugFlush(int on);
  // 1: the file classes use every path unchanged; 0: the application-data
  // rule of File applies.
  static void ForceLocalFiles(int on);
  static int GetForceLocalFiles();

  // When the log is written at all; the game options set it.
  static std::atomic<bool> _AllowDebugDotText;

  // ---- crash marker and exit ----
  // Once per process, before the log opens: a marker left by the last run
  // means it crashed, so its log is kept as "LastCrash.txt" (or a dated
  // name when "YesSaveCrash.txt" is present).
  void CheckAndSaveDebugFileIfPriorCrash();
  // Writes "1" and a line end to the file.
  static void WriteSemaphoreFile(const std::u16string& path);
  static bool FileExists(const std::u16string& path);
  // Writes or removes "YesSaveCrash.txt".
  static void SaveCrashCheck(int on);
  // The exit report, then closes the log and removes the crash marker.
  static void CloseDebugFile();

  // ---- product texts ----
  static void SetProductName(const std::u16string& name);
  static void SetProductNameShort(const std::u16string& name);
  static void SetProductVersion(const std::u16string& version);
  static std::u16string GetProductName();
  static std::u16string GetProductNameShort();
  static std::u16string GetProductVersion();
  static std::u16string GetProductDistributor();

  // ---- conversions ----
  // Into this object's own buffer, valid until the next call on it; null
  // gives null. C2W widens each byte by sign extension, W2C keeps the low
  // byte of each unit.
  const char16_t* C2W(const char* text);
  const char* W2C(const char16_t* text);
  static std::string WS2S(const std::u16string& text);
  static std::u16string S2WS(const std::string& text);
  // The text followed by n in decimal.
  static std::u16string SPN(const std::u16string& text, int n);

 private:
  void Init(const std::u16string& name);
  void LogNow(const std::u16string& text);
  bool OkToLog();
  void StoreTableName();

  int m_logLevel = 0;
  int m_forced = 0;
  bool m_useDebugVar = false;
  std::string m_narrow;
  std::u16string m_wide;
  std::u16string m_name;
  std::u16string m_pos;
  std::u16string m_size;
  std::u16string m_idText;
  std::u16string m_sourceFile;
  std::u16string m_shortName;
  int m_sourceLine = 0;
  int m_id = 0;
  bool m_debugFlag = true;
  int m_value = 0;
};
