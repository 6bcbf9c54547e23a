/*
 * Turns one command text into moves, switched-off channels, a move time and warnings, then into a
 * line for a person. A small reader hands out numbers and names from left to right, while the
 * decoder remembers the channel selected last. Odd input mostly adds a warning and decoding goes
 * on, so the values kept may be out of range; only a run-together "L#" ends it early.
 */
#include "servo/ssc_decode.h"

#include <cctype>
#include <charconv>

#include "servo/servo_table.h"

namespace tavrik {

namespace {

// CR is not a space here: one left in the text is reported as "unexpected character 13".
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalpha(u) || std::ispunct(u);
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return pos_ >= text_.size(); }
  // Past the end this gives '\0', which is neither digit nor name character, so lookahead needs no
  // length check of its own.
  char Peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
  void Skip() { ++pos_; }
  void SkipSpaces() {
    while (!AtEnd() && IsSpace(Peek())) ++pos_;
  }
  // A minus counts only with a digit right after it: "-5" is a number, while a lone "-" is read as
  // a name.
  bool AtNumber() const { return IsDigit(Peek()) || (Peek() == '-' && IsDigit(Peek(1))); }

  // An optionally signed decimal number; huge values saturate (they are out of range anyway).
  std::optional<long long> Number() {
    if (!AtNumber()) return std::nullopt;
    const std::size_t start = pos_;
    if (Peek() == '-') ++pos_;
    while (IsDigit(Peek())) ++pos_;
    long long value = 0;
    const auto r = std::from_chars(text_.data() + start, text_.data() + pos_, value);
    if (r.ec == std::errc::result_out_of_range) value = text_[start] == '-' ? -1'000'000'000'000 : 1'000'000'000'000;
    return value;
  }

  // A run of letters and punctuation; a minus sign that starts a number ends it.
  std::string_view Name() {
    // The decoder calls this at a name character that starts no number, so at least one character
    // is consumed and its loop moves on.
    const std::size_t start = pos_;
    while (!AtEnd() && IsNameChar(Peek()) && !(Peek() == '-' && IsDigit(Peek(1)))) ++pos_;
    return text_.substr(start, pos_ - start);
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Joins neighbours that rise by one and keeps the order received: 3, 4, 5, 9 becomes "3-5 9", but
// 5, 4 stays "5 4".
void AppendRanges(std::string& out, const std::vector<long long>& values) {
  for (std::size_t i = 0; i < values.size();) {
    std::size_t j = i;
    while (j + 1 < values.size() && values[j + 1] == values[j] + 1) ++j;
    if (i > 0) out += ' ';
    out += std::to_string(values[i]);
    if (j > i) out += '-' + std::to_string(values[j]);
    i = j + 1;
  }
}

}  // namespace

DecodedCommand DecodeCommand(std::string_view text) {
  DecodedCommand command;
  auto warn = [&command](std::string phrase) { command.warnings.push_back(std::move(phrase)); };
  std::optional<long long> channel;  // selected by the last "#<n>"
  bool channelUsed = false;
  // Runs wherever a selection ends: at the next "#", at "T", at an unknown command and at the end
  // of the text. A channel that got neither P nor L is reported then.
  auto closeChannel = [&] {
    if (channel && !channelUsed) warn("#" + std::to_string(*channel) + " has no P or L");
    channel.reset();
    channelUsed = false;
  };

  Reader in(text);
  for (in.SkipSpaces(); !in.AtEnd(); in.SkipSpaces()) {
    if (in.Peek() == '#') {
      closeChannel();
      in.Skip();
      in.SkipSpaces();
      const auto n = in.Number();
      if (!n) {
        warn("\"#\" without a channel number");
        continue;
      }
      if (*n < 0 || *n >= kChannelCount) warn("channel " + std::to_string(*n) + " outside 0..31");
      // A channel outside the range is still selected, so "#40 P1500" gives a warning and also the
      // move 40=1500.
      channel = n;
      continue;
    }
    if (in.AtNumber()) {
      warn("stray number " + std::to_string(*in.Number()));
      continue;
    }
    if (!IsNameChar(in.Peek())) {
      warn("unexpected character " + std::to_string(static_cast<unsigned char>(in.Peek())));
      in.Skip();
      continue;
    }
    const std::string_view name = in.Name();
    in.SkipSpaces();
    // The number is taken before the name is looked at, so "P1500" and "P 1500" read alike, and a
    // number after an unknown name does not come back as a stray one.
    const std::optional<long long> value = in.Number();
    if (name == "T") {
      closeChannel();
      if (!value) warn("T without a time");
      else if (*value < 0) warn("negative move time " + std::to_string(*value));
      // The last T wins, and one without a number clears an earlier time.
      command.moveTime = value;
    } else if ((name == "P" || name == "L") && !channel) {
      warn(std::string(name) + " without a channel");
    } else if (name == "P") {
      // The channel stays selected after its pulse, so "#3 P1500 P1600" records two moves for
      // channel 3.
      channelUsed = true;
      if (!value) {
        warn("#" + std::to_string(*channel) + " P without a pulse");
        continue;
      }
      if (*value < kPulseMin || *value > kPulseMax) {
        warn("pulse " + std::to_string(*value) + " outside 500..2500 on channel " + std::to_string(*channel));
      }
      command.moves.push_back({*channel, *value});
    } else if (name == "L") {
      channelUsed = true;
      command.switchedOff.push_back(*channel);
      if (value) warn("stray number " + std::to_string(*value) + " after L");
    } else if (channel && name.starts_with("L#")) {
      // The controller drives this channel low and gives up on the rest of the line.
      channelUsed = true;
      command.switchedOff.push_back(*channel);
      warn("run-together \"L#\" after #" + std::to_string(*channel) +
           ": the rest is lost, separate the groups with a space");
      // In "#3L#4L" the name is "L#" and the 4 has been read as its value; channel 3 is already
      // marked as used, so closing it adds no second warning.
      break;
    } else if (name == "VER" && !channel && !value) {
      command.versionQuery = true;
    } else {
      closeChannel();
      warn("unknown command " + Quoted(name));
    }
  }
  closeChannel();
  return command;
}

std::string DescribeCommand(const DecodedCommand& command) {
  std::string line;
  auto part = [&line](std::string_view text) {
    if (!line.empty()) line += ", ";
    line += text;
  };
  if (command.versionQuery) part("VER");
  // A time without servos still counts as a move: "T200" reads "move in 200 ms".
  if (!command.moves.empty() || command.moveTime) {
    std::string move = "move";
    for (const ChannelPulse& m : command.moves) move += ' ' + std::to_string(m.channel) + '=' + std::to_string(m.pulse);
    if (command.moveTime) move += " in " + std::to_string(*command.moveTime) + " ms";
    part(move);
  }
  if (!command.switchedOff.empty()) {
    std::string off = "off ";
    AppendRanges(off, command.switchedOff);
    part(off);
  }
  if (line.empty() && command.warnings.empty()) line = "empty command";
  for (std::size_t i = 0; i < command.warnings.size(); ++i) {
    // The first warning follows "!", later ones "; ", and a line with nothing but warnings starts
    // with the "!" itself.
    line += i == 0 ? (line.empty() ? "! " : " ! ") : "; ";
    line += command.warnings[i];
  }
  return line;
}

}  // namespace tavrik
