#pragma once
// Reads the values of an animation configuration for one member: a key of a
// section, or of a fallback section when the first does not write it, typed as
// the command wants it, with an optional trace of every value read. It also
// re-assigns the configuration's "Defines" from a section.
#include <string>

#include "stagekit2/base/Color.h"
#include "stagekit2/base/Pt.h"

class CastMember;
class ConfigFile;

class AnimationReader {
 public:
  // member: whose number and log the trace lines use; name: the animation's
  // name as it changes.
  AnimationReader(CastMember* member, const std::u16string* name) : _member(member), _name(name) {}

  void SetConfig(ConfigFile* config) { _config = config; }
  ConfigFile* Config() const { return _config; }
  void SetTrace(bool on) { _trace = on; }
  bool Tracing() const { return _trace; }

  // A key counts when section writes it; else fallback is read (with the
  // configuration's own fallbacks); an empty fallback gives def at once.
  std::u16string String(const std::u16string& section, const std::u16string& fallback, const std::u16string& key,
                        const std::u16string& def);
  int Int(const std::u16string& section, const std::u16string& fallback, const std::u16string& key, int def);
  double Double(const std::u16string& section, const std::u16string& fallback, const std::u16string& key,
                double def);
  // A number kept to least..most; one outside, or a text that holds no
  // number, is named once with the file, section and key it came from.
  int Int(const std::u16string& section, const std::u16string& fallback, const std::u16string& key, int def, int least,
          int most);
  double Double(const std::u16string& section, const std::u16string& fallback, const std::u16string& key, double def,
                double least, double most);
  // A number outside least..most, or no number, gives instead (named once
  // the same way): for a key whose every value outside the range means nothing.
  int IntOr(const std::u16string& section, const std::u16string& fallback, const std::u16string& key, int least,
            int most, int instead);
  // A text that is not two numbers "x,y" gives def, and is named once.
  Pt Point(const std::u16string& section, const std::u16string& fallback, const std::u16string& key, Pt def);
  Color Colour(const std::u16string& section, const std::u16string& fallback, const std::u16string& key, Color def);
  // The key is written in the section itself.
  bool Has(const std::u16string& section, const std::u16string& key);
  // The key is written in the section, or in the fallback when there is one.
  bool Given(const std::u16string& section, const std::u16string& fallback, const std::u16string& key);
  // The section the key is read from; empty when the default applies.
  std::u16string Source(const std::u16string& section, const std::u16string& fallback, const std::u16string& key);

  // Every "Defines" key that section also writes takes section's value. The
  // change stays in memory: it never marks the configuration as changed, so
  // the designer's file is not rewritten with run-time values.
  void SetDefinedVariables(const std::u16string& section);

  // A trace line of the member when tracing and its log are on.
  void Notice(const std::u16string& text);

 private:
  bool TraceOn();
  void Trace(const std::u16string& section, const std::u16string& key, const std::u16string& value);

  CastMember* _member;
  const std::u16string* _name;
  ConfigFile* _config = nullptr;
  bool _trace = false;
};
