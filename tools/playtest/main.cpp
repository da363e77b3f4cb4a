// playtest: plays morvane from program start to the end of the route and
// writes the input as a script that the game replays as it stands:
//   playtest [--game-dir DIR] [--difficulty D] --out FILE
//   playtest --resume FILE [--from-room N] ...   (replays FILE and searches on from where it
//     breaks, or from room N's entry if that comes first: the room that was changed)
//   playtest --report DIR [--route D=FILE ...]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "playtest.h"

namespace {

// Which mode runs depends on which strings are non-empty: main tests humanDir first, then
// reportDir, and plays a route only when both are empty.
struct Args {
  std::string gameDir = "build/game";
  int difficulty = 2;
  std::string out;
  std::string resume;
  int fromRoom = 0;  // with resume: search again from this room's entry
  std::string reportDir;
  std::map<int, std::string> routes;  // difficulty -> script, for the report
  std::string humanDir;
  HumanOptions human;
};

// "1,7,8" as numbers.
std::vector<int> Numbers(const std::string& list) {
  // An empty list gives an empty vector, which main takes for --difficulties as "not given". In
  // "1,7,8" the commas at 1 and 3 move at to 2 and then 4. The last find returns npos, so substr
  // takes the rest, "8", and the loop breaks. An empty entry between two commas becomes 0.
  std::vector<int> out;
  size_t at = 0;
  while (at < list.size()) {
    const size_t comma = list.find(',', at);
    out.push_back(std::atoi(list.substr(at, comma - at).c_str()));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return out;
}

// Returns the exit code 2, so callers can tell a bad command line from a failed run, which exits
// with 1.
int Usage() {
  std::fprintf(stderr,
               "usage: playtest [--game-dir DIR] [--difficulty 0-4] "
               "[--resume FILE [--from-room N]] --out FILE\n"
               "       playtest [--game-dir DIR] --report DIR [--route D=FILE ...]\n"
               "       playtest [--game-dir DIR] --human DIR --route D=FILE ... [--runs N] [--rooms 1,7,...]\n"
               "                [--difficulties 0,2,...] [--delay-ms 200] [--timing-error-ms 60]\n"
               "                [--hold-error-pct 15] [--attempt-seconds 120] [--seed N] [--jobs N]\n");
  return 2;
}

bool WriteText(const std::string& path, const std::string& text) {
  // Binary mode keeps each "\n" as a single byte on Windows too.
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// The route as a commented input script.
std::string ScriptFile(int difficulty, const std::string& body) {
  // Indexed directly by difficulty, so the value must be 0 to 4; main checks that range before a
  // route is played.
  static const char* kNames[] = {"VERY EASY", "EASY", "NORMAL", "HARD", "VERY HARD"};
  return std::string("# The whole game from program start at ") + kNames[difficulty] +
         ", played by tools/playtest:\n# NEW GAME on file 1, then the route through every room.\n" + body;
}

}  // namespace

// Empty until main starts playing a route, and WriteRouteSoFar does nothing while it is.
std::string routeOutputPath;

void WriteRouteSoFar(int difficulty) {
  // Opening the file truncates it, so each call replaces the earlier partial route with a complete
  // script instead of appending.
  if (!routeOutputPath.empty()) WriteText(routeOutputPath, ScriptFile(difficulty, RouteScript()));
}

int main(int argc, char** argv) {
  Args args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Advances i past the value so the loop does not read it as an option. At the end of the line
    // it gives "", which atoi turns into 0.
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--game-dir") args.gameDir = value();
    else if (a == "--difficulty") args.difficulty = std::atoi(value().c_str());
    else if (a == "--out") args.out = value();
    else if (a == "--resume") args.resume = value();
    else if (a == "--from-room") args.fromRoom = std::atoi(value().c_str());
    else if (a == "--report") args.reportDir = value();
    else if (a == "--human") args.humanDir = value();
    else if (a == "--runs") args.human.runs = std::atoi(value().c_str());
    else if (a == "--rooms") args.human.rooms = Numbers(value());
    else if (a == "--difficulties") args.human.difficulties = Numbers(value());
    else if (a == "--delay-ms") args.human.delayMs = std::atoi(value().c_str());
    else if (a == "--timing-error-ms") args.human.timingErrorMs = std::atoi(value().c_str());
    else if (a == "--hold-error-pct") args.human.holdErrorPct = std::atoi(value().c_str());
    else if (a == "--attempt-seconds") args.human.attemptSeconds = std::atoi(value().c_str());
    else if (a == "--jobs") args.human.jobs = std::atoi(value().c_str());
    else if (a == "--seed") args.human.seed = std::strtoull(value().c_str(), nullptr, 10);
    else if (a == "--route") {
      const std::string v = value();
      // Only the first '=' splits, so "2=a=b.txt" stores "a=b.txt" under 2. A repeated difficulty
      // replaces the earlier path.
      const size_t eq = v.find('=');
      if (eq == std::string::npos) return Usage();
      args.routes[std::atoi(v.substr(0, eq).c_str())] = v.substr(eq + 1);
    } else return Usage();
  }
  if (args.difficulty < 0 || args.difficulty > 4) return Usage();
  if (!args.humanDir.empty()) {
    // Without --difficulties, every difficulty that has a route is used, in ascending order
    // because the map is sorted.
    if (args.human.difficulties.empty())
      for (const auto& [d, path] : args.routes) args.human.difficulties.push_back(d);
    if (args.human.runs < 1 || args.human.delayMs < 0 || args.human.timingErrorMs < 0) return Usage();
    return RunHumanReport(args.gameDir, args.humanDir, args.routes, args.human) ? 0 : 1;
  }
  if (args.reportDir.empty() && args.out.empty()) return Usage();

  if (!args.reportDir.empty()) return RunReport(args.gameDir, args.reportDir, args.routes) ? 0 : 1;

  // Set before the game starts, so partial saves during play go to the same file as the final
  // script.
  routeOutputPath = args.out;
  if (!StartGame(args.gameDir, args.difficulty)) {
    std::fprintf(stderr, "playtest: the game did not start from %s\n", args.gameDir.c_str());
    return 1;
  }
  std::vector<RouteStep> route = FullRoute();
  // Stays 0 without --resume, and the erase below then removes nothing. If ResumeRoute sets it to
  // 3, the first three steps are dropped and play goes on with the fourth.
  size_t from = 0;
  if (!args.resume.empty() && !ResumeRoute(args.resume, route, &from, args.fromRoom)) return 1;
  route.erase(route.begin(), route.begin() + static_cast<long>(from));
  const bool finished = PlayRoute(route, args.difficulty);
  // The script and the frame count are taken before StopGame, while the game is still up.
  const std::string script = ScriptFile(args.difficulty, RouteScript());
  const long long frames = Frame();
  StopGame();
  // An unfinished route is written as well; only the message and the exit code tell it from a
  // finished one.
  WriteText(args.out, script);
  std::fprintf(stderr, "playtest: %s after %lld frames; route written to %s\n",
               finished ? "finished" : "stopped", frames, args.out.c_str());
  return finished ? 0 : 1;
}
