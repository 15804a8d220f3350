// The MML reader: headers, macros, repeats, notes, chords, rests, ties and
// the drum letters, turned into timed MIDI events.
#include "mml.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>

namespace mediagen {

namespace {

// Returns an empty string when the text is only spaces, tabs and line breaks; otherwise it returns
// the slice from the first to the last other character, so inner whitespace is kept.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// Copies the text through, replacing each $name (letters, digits and underscores) with that
// macro's body, which is first expanded itself at depth + 1; an unknown name throws.
std::string ExpandMacros(const std::string& text, const std::map<std::string, std::string>& macros, int depth) {
  // Top-level text is depth 0, so bodies may nest sixteen deep; a macro that names itself,
  // directly or through others, ends here with an error instead of endless recursion.
  if (depth > 16) throw std::runtime_error("macros nest too deep");
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '$') {
      size_t j = i + 1;
      while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
      std::string name = text.substr(i + 1, j - i - 1);
      auto it = macros.find(name);
      if (it == macros.end()) throw std::runtime_error("unknown macro $" + name);
      // The spaces around the expansion keep it from running into its neighbours: with $A = "c"
      // and $B = "d", "$A$B" becomes " c  d ".
      out += " " + ExpandMacros(it->second, macros, depth + 1) + " ";
      i = j;
    } else {
      out += text[i++];
    }
  }
  return out;
}

// [ ... ]n repeats, innermost first.
std::string ExpandRepeats(const std::string& text) {
  std::string s = text;
  // Each pass takes the first ']' and the last '[' before it, which is always an innermost pair,
  // and splices in the repeated body; "[c[d]3]2" becomes "[cd d d ]2" and then "cd d d  cd d d  ".
  for (;;) {
    size_t close = s.find(']');
    if (close == std::string::npos) break;
    size_t open = s.rfind('[', close);
    if (open == std::string::npos) throw std::runtime_error("']' without '['");
    size_t j = close + 1;
    int n = 0;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) n = n * 10 + (s[j++] - '0');
    // No count and an explicit 0 both mean the body plays twice.
    if (n == 0) n = 2;
    std::string body = s.substr(open + 1, close - open - 1), rep;
    for (int k = 0; k < n; ++k) rep += body + " ";
    s = s.substr(0, open) + rep + s.substr(j);
  }
  // Every ']' has been consumed by now, so any '[' still left has no partner.
  if (s.find('[') != std::string::npos) throw std::runtime_error("'[' without ']'");
  return s;
}

// Maps a drum letter to its General MIDI percussion key and anything else to -1, which callers
// test; none of these letters is also a command letter, so drum mode loses no command.
int DrumKey(char c) {
  switch (c) {
    case 'b': return 36;  // bass drum
    case 's': return 38;  // snare
    case 'k': return 39;  // hand clap
    case 'h': return 42;  // closed hi-hat
    case 'j': return 46;  // open hi-hat
    case 'f': return 45;  // low (floor) tom
    case 'm': return 47;  // mid tom
    case 't': return 50;  // high tom
    case 'c': return 49;  // crash
    case 'i': return 51;  // ride
    case 'a': return 57;  // second crash
    default: return -1;
  }
}

// Reads one expanded track body left to right with the cursor i, appending timed events to the
// shared list and taking sequence numbers from the shared counter, so the events of all tracks
// share one running order. The body, list and counter are held by reference and must outlive Run.
// tick is the current time; after Run it is the track's total length.
struct TrackParser {
  const std::string& s;
  size_t i = 0;
  int channel;
  std::vector<Event>& out;
  long& order;
  long tick = 0;
  // Defaults are octave 4, velocity 100, a gate of 7 eighths of each note's length, and no
  // transposition.
  int octave = 4, velocity = 100, gate = 7, transpose = 0;
  long defaultLen = kTicksPerQuarter;
  bool drums = false;
  // the last note or chord, so '^' can lengthen it
  std::vector<size_t> lastOffs;
  long lastStart = 0, lastLen = 0;

  TrackParser(const std::string& text, int ch, std::vector<Event>& events, long& ord)
      : s(text), channel(ch), out(events), order(ord) {}

  // Whitespace is skipped only between commands, so "c 4" reads '4' as a command of its own and
  // fails.
  bool More() {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return i < s.size();
  }
  // A minus sign is taken only when a digit follows it; with no digits the cursor stays put and
  // fallback is returned, so a bare "o" yields its default.
  int Number(int fallback) {
    bool neg = false;
    if (i < s.size() && s[i] == '-' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
      neg = true;
      ++i;
    }
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return fallback;
    int n = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) n = n * 10 + (s[i++] - '0');
    return neg ? -n : n;
  }
  // A number n means 1/n of a bar, so n = 4 gives 192 / 4 = 48 ticks; no number or 0 takes
  // defaultLen. Each dot adds half of the last addition: "4." is 48 + 24 = 72 and "4.." is 84. An
  // n that does not divide 192, such as 5, throws.
  long Length() {
    int n = Number(0);
    long len = n > 0 ? kTicksPerBar / n : defaultLen;
    if (n > 0 && kTicksPerBar % n != 0) throw std::runtime_error("length " + std::to_string(n) + " is not whole ticks");
    long add = len;
    while (i < s.size() && s[i] == '.') {
      add /= 2;
      len += add;
      ++i;
    }
    return len;
  }
  // Every event takes the next value of the shared counter, which breaks ties in the final sort.
  void Push(int type, long at, int a, int b) { out.push_back(Event{at, type, channel, a, b, order++}); }
  void Control(int cc, int value) { Push(Event::kControl, tick, cc, std::clamp(value, 0, 127)); }

  // Each key starts at tick and stops after gate/8 of len, at least one tick later; drums sound
  // for the full len. With len 48 and gate 7 the note-off lands 42 ticks later. Time moves on by
  // len in every case.
  void Notes(const std::vector<int>& keys, long len) {
    lastOffs.clear();
    lastStart = tick;
    lastLen = len;
    long sounding = drums ? len : std::max(1L, len * gate / 8);
    for (int k : keys) {
      int key = std::clamp(k, 0, 127);
      Push(Event::kNoteOn, tick, key, velocity);
      // out.size() is the index that the note-off pushed on the next line will take.
      lastOffs.push_back(out.size());
      Push(Event::kNoteOff, tick + sounding, key, 0);
    }
    tick += len;
  }

  // Takes the letter's semitone above C, adds one for each following '+' or '#' and subtracts one
  // for each '-', then places it in the octave and transposes: in octave 4, 'c' is 60, 'a' is 69
  // and "c+" is 61.
  int PitchOf(char c) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    int key = base[c - 'a'];
    while (i < s.size() && (s[i] == '+' || s[i] == '#' || s[i] == '-')) key += (s[i++] == '-') ? -1 : 1;
    return 12 * (octave + 1) + key + transpose;
  }

  void Run() {
    while (More()) {
      char c = s[i++];
      // Drum letters are tried first in drum mode, so 'a', 'b', 'c' and 'f' play drums, while 'd',
      // 'e' and 'g' reach the unknown-command error.
      if (drums && DrumKey(c) >= 0) {
        int key = DrumKey(c);
        Notes({key}, Length());
      } else if (!drums && c >= 'a' && c <= 'g') {
        int key = PitchOf(c);
        Notes({key}, Length());
      } else if (c == '\'') {  // a chord: 'ceg'4
        std::vector<int> keys;
        // Octave shifts inside a chord only place its notes; the saved octave comes back once the
        // chord closes.
        int saved = octave;
        while (i < s.size() && s[i] != '\'') {
          char d = s[i++];
          if (drums && DrumKey(d) >= 0) keys.push_back(DrumKey(d));
          else if (!drums && d >= 'a' && d <= 'g') keys.push_back(PitchOf(d));
          else if (d == '<') --octave;
          else if (d == '>') ++octave;
          else if (!std::isspace(static_cast<unsigned char>(d))) throw std::runtime_error(std::string("bad chord character ") + d);
        }
        if (i >= s.size()) throw std::runtime_error("unclosed chord");
        ++i;
        octave = saved;
        // An empty chord '' still takes its length, acting as a rest that also forgets the last
        // note.
        Notes(keys, Length());
      } else if (c == 'r') {
        tick += Length();
        lastOffs.clear();
      } else if (c == '^') {  // tie: lengthen the last note or chord
        // The note-offs are timed again from the lengthened total: "c4^8" with gate 7 gives 48 +
        // 24 = 72 ticks, of which 63 sound. After a rest lastOffs is empty, so '^' only adds time.
        long add = Length();
        lastLen += add;
        tick += add;
        long sounding = drums ? lastLen : std::max(1L, lastLen * gate / 8);
        for (size_t k : lastOffs) out[k].tick = lastStart + sounding;
      } else if (c == 'o') {
        octave = Number(4);
      } else if (c == '<') {
        --octave;
      } else if (c == '>') {
        ++octave;
      } else if (c == 'l') {
        // This goes through Length, so "l8." sets a dotted default and a bare "l" leaves the
        // default as it is.
        defaultLen = Length();
      } else if (c == 'v') {
        velocity = std::clamp(Number(100), 1, 127);
      } else if (c == 'q') {
        // q8 sounds each note for its full length; q1 sounds it for an eighth of that length.
        gate = std::clamp(Number(7), 1, 8);
      } else if (c == '_') {
        // The value is in semitones and is added to every later pitch; "_-12" is allowed, and a
        // bare "_" resets it to 0.
        transpose = Number(0);
      } else if (c == '@') {
        // "@drum" switches the rest of the track to drum letters on channel 9 and sends the
        // program number that follows; any other "@n" sends a program change on the track's own
        // channel.
        if (s.compare(i, 4, "drum") == 0) {
          i += 4;
          drums = true;
          channel = 9;
          Push(Event::kProgram, tick, Number(0), 0);
        } else {
          Push(Event::kProgram, tick, std::clamp(Number(0), 0, 127), 0);
        }
      } else if (c == 'p') {
        // p, V, R and C send the General MIDI pan, volume, reverb and chorus controllers (CC 10,
        // 7, 91 and 93), using the shown default when no value is given.
        Control(10, Number(64));
      } else if (c == 'V') {
        Control(7, Number(100));
      } else if (c == 'R') {
        Control(91, Number(40));
      } else if (c == 'C') {
        Control(93, Number(0));
      } else if (c == '|') {
        // a bar line for the reader's eye
      } else {
        // The position is an offset into the expanded track body, not into the source line.
        throw std::runtime_error(std::string("unknown command '") + c + "' at " + std::to_string(i));
      }
    }
  }
};

}  // namespace

// Text after ';' is dropped, '#' lines are headers, "$name = body" lines define macros, and every
// other line belongs to the track named by its first word. Lines of one track are joined in order.
// Tracks are expanded and parsed only after every line has been read, so a macro may be defined
// after the track that uses it.
Score ParseScore(const std::string& text) {
  Score score;
  std::map<std::string, std::string> macros;
  std::vector<std::string> names;
  std::map<std::string, std::string> tracks;
  int bars = 0;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    size_t semi = line.find(';');
    if (semi != std::string::npos) line = line.substr(0, semi);
    line = Trim(line);
    if (line.empty()) continue;
    if (line[0] == '#') {
      std::istringstream ls(line.substr(1));
      std::string key;
      ls >> key;
      std::string value = Trim(line.substr(1 + key.size()));
      if (key == "title") score.title = value;
      else if (key == "tempo") score.tempo = std::stod(value);
      else if (key == "bars") bars = std::stoi(value);
      else if (key == "loop") score.loop = (value == "on");
      else if (key == "tail") score.tailSeconds = std::stod(value);
      else if (key == "loudness") score.loudness = std::stod(value);
      else throw std::runtime_error("line " + std::to_string(lineNo) + ": unknown header #" + key);
    } else if (line[0] == '$') {
      size_t eq = line.find('=');
      if (eq == std::string::npos) throw std::runtime_error("line " + std::to_string(lineNo) + ": macro without '='");
      // The macro name is trimmed, but its body is kept as written, since expansion pads it with
      // spaces anyway.
      macros[Trim(line.substr(1, eq - 1))] = line.substr(eq + 1);
    } else {
      size_t sp = line.find_first_of(" \t");
      std::string name = line.substr(0, sp);
      if (name.empty() || !std::isupper(static_cast<unsigned char>(name[0])))
        throw std::runtime_error("line " + std::to_string(lineNo) + ": a track line starts with its name");
      // names keeps the tracks in the order they first appear, and that order decides their
      // channels.
      if (!tracks.count(name)) names.push_back(name);
      tracks[name] += " " + (sp == std::string::npos ? "" : line.substr(sp));
    }
  }
  if (score.title.empty()) throw std::runtime_error("score without #title");
  if (bars <= 0) throw std::runtime_error("score without #bars");
  if (score.tempo <= 0) throw std::runtime_error("tempo must be positive");
  // For example, 16 bars give 16 × 192 = 3072 ticks.
  score.lengthTicks = long(bars) * kTicksPerBar;
  long order = 0;
  for (size_t t = 0; t < names.size(); ++t) {
    // Tracks 0 to 8 take channels 0 to 8, and later tracks skip 9: the tenth track takes 10 and
    // the fifteenth takes 15, so a sixteenth throws. A track with @drum moves itself to channel 9.
    int channel = t < 9 ? int(t) : int(t) + 1;
    if (channel > 15) throw std::runtime_error("too many tracks");
    // Macros are expanded before repeats, so a macro body may contain brackets and a repeat may
    // contain macros.
    std::string body = ExpandRepeats(ExpandMacros(tracks[names[t]], macros, 0));
    TrackParser parser(body, channel, score.events, order);
    try {
      parser.Run();
    } catch (const std::exception& e) {
      throw std::runtime_error("track " + names[t] + ": " + e.what());
    }
    score.trackTicks.push_back(parser.tick);
    // No track may run past the score, and in a looping score every track must end exactly at the
    // last bar.
    if (parser.tick > score.lengthTicks || (score.loop && parser.tick != score.lengthTicks)) {
      throw std::runtime_error("track " + names[t] + " is " + std::to_string(parser.tick) + " ticks, the score " +
                               std::to_string(score.lengthTicks) + " (" + std::to_string(bars) + " bars)");
    }
  }
  // Nothing sounds past the end of a loop: it is heard again at the start.
  if (score.loop)
    for (Event& e : score.events)
      if (e.type == Event::kNoteOff && e.tick > score.lengthTicks) e.tick = score.lengthTicks;
  // Events at the same tick go in the order program, control, note-off, note-on, so a key ending
  // where the same key starts again is released first. This also holds for note-offs clamped to
  // the loop end. order keeps all other ties in input order.
  std::stable_sort(score.events.begin(), score.events.end(), [](const Event& a, const Event& b) {
    if (a.tick != b.tick) return a.tick < b.tick;
    if (a.type != b.type) return a.type < b.type;
    return a.order < b.order;
  });
  return score;
}

}  // namespace mediagen
