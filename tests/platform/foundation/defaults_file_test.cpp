#include <gtest/gtest.h>

#include <plist/plist.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "platform/foundation/defaults_store.h"
#include "platform/foundation/durable_file.h"
#include "tests/support/app_world.h"
#include "tests/support/temp_folder.h"

// What the defaults file does with files it cannot read and with writes that fail.

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using mac::integerArray;
using mac::Value;

// A folder of its own for each test, open to every user (a test may drop its privileges).
class DefaultsFile : public ::testing::Test {
 protected:
  DefaultsFile() : folder_(makeTempFolder("stagecurtain-defaults-")) {
    fs::permissions(folder_, fs::perms::all);
  }
  ~DefaultsFile() override {
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::all, ignored);
    fs::remove_all(folder_, ignored);
  }

  std::string path(const std::string& name = "defaults.plist") const {
    return (folder_ / name).string();
  }
  static void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string contentsOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), {});
  }
  // The contents of every file in the folder, by name.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      found[entry.path().filename().string()] = contentsOf(entry.path());
    }
    return found;
  }

  fs::path folder_;
};

const std::string kNulInXmlText =
    "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>kS</key><string>a\0b</string>"
    "</dict></plist>"s;
// {"\u00e9\0a": true} in the binary form: a key with a NUL inside, in UTF-16.
const std::string kNulInBinaryKey =
    "bplist00\xd1\x01\x02\x63\x00\xe9\x00\x00\x00\x61\x09\x08\x0b\x12\0\0\0\0\0\0\x01\x01\0\0\0"
    "\0\0\0\0\x03\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x13"s;

TEST_F(DefaultsFile, AFileTheLibraryCannotReadIsKeptAsideAndTheAppStartsFromNothing) {
  const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> cases = {
      {"a NUL in an XML text", [](const std::string& file) { write(file, kNulInXmlText); }},
      {"a NUL in a binary key", [](const std::string& file) { write(file, kNulInBinaryKey); }},
      {"a folder", [](const std::string& file) { fs::create_directory(file); }},
      // Opened for reading, a FIFO would wait for a writer for ever.
      {"a FIFO", [](const std::string& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
  };
  for (const auto& [what, make] : cases) {
    AppWorld world;
    world.reboot();  // let the case make the file before the next boot reads it
    fs::remove(world.defaultsPath());
    make(world.defaultsPath());
    testing::internal::CaptureStderr();
    world.reboot();
    const std::string message = testing::internal::GetCapturedStderr();
    world->launchApp();
    EXPECT_TRUE(world->appRunning()) << what;
    EXPECT_EQ(world->defaults().all(),
              (std::map<std::string, Value>{{"kUserdeaultsLaunchAtLogin", Value(true)}}))
        << what;
    const std::string aside = world.defaultsPath() + ".unreadable-";
    EXPECT_NE(message.find(aside), std::string::npos) << what << ": " << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << what;
  }
}

TEST_F(DefaultsFile, KeptAsideCopiesNeverReplaceOneAnother) {
  // Two files read within the same second get the same time stamp.
  const std::set<std::string> broken = {"<plist><dict>first", "<plist><dict>second"};
  testing::internal::CaptureStderr();
  for (const std::string& contents : broken) {
    write(path(), contents);
    model::DefaultsStore store(path());
  }
  testing::internal::GetCapturedStderr();
  std::set<std::string> kept;
  for (const auto& [name, contents] : files()) kept.insert(contents);
  EXPECT_EQ(kept, broken);

  // The name taken and the ones after it stay as they were.
  write(path("taken"), "taken");
  write(path("taken-2"), "taken too");
  write(path("moving"), "moving");
  std::string fault;
  EXPECT_EQ(model::moveAsideWithoutReplacing(path("moving"), path("taken"), fault),
            path("taken-3"));
  EXPECT_EQ(contentsOf(path("taken")), "taken");
  EXPECT_EQ(contentsOf(path("taken-2")), "taken too");
  EXPECT_EQ(contentsOf(path("taken-3")), "moving");
  EXPECT_FALSE(fs::exists(path("moving")));
}

// Runs `body` in a child process as a user who is not root, so that file permissions hold;
// gives what the child reported ("" when all was as expected).
std::string asOrdinaryUser(const std::function<std::string()>& body) {
  int report[2];
  if (pipe(report) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    const std::string result = body();
    if (write(report[1], result.data(), result.size()) < 0) _exit(3);
    _exit(0);
  }
  close(report[1]);
  std::string result;
  char buffer[256];
  for (ssize_t count; (count = read(report[0], buffer, sizeof buffer)) > 0;) {
    result.append(buffer, static_cast<std::size_t>(count));
  }
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed";
  return result;
}

TEST_F(DefaultsFile, AFileWithoutReadPermissionIsNeverReplaced) {
  const std::string settings =
      "<plist><dict><key>kUserdefaultsToggleDnd</key><true/></dict></plist>";
  write(path(), settings);
  fs::permissions(path(), fs::perms::none);

  // In a writable folder it is moved aside first, then the new file is written.
  std::string report = asOrdinaryUser([&] {
    model::DefaultsStore store(path());
    store.set("kB", Value(true));
    if (store.takeWriteFault()) return "the write failed"s;
    return ""s;
  });
  EXPECT_EQ(report, "");
  const auto found = files();
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NE(found.begin()->second.find("<key>kB</key>"), std::string::npos);
  EXPECT_EQ(std::next(found.begin())->second, settings);

  // In a folder it cannot change, the file stays and every change reports that it was not saved.
  for (const auto& [name, contents] : found) fs::remove(path(name));
  write(path(), settings);
  fs::permissions(path(), fs::perms::none);
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec |
                               fs::perms::others_exec);
  report = asOrdinaryUser([&] {
    model::DefaultsStore store(path());
    store.set("kB", Value(true));
    auto fault = store.takeWriteFault();
    if (!fault) return "the write was not reported"s;
    if (fault->find("kept as it is") == std::string::npos) return "unclear fault: " + *fault;
    return ""s;
  });
  EXPECT_EQ(report, "");
  fs::permissions(folder_, fs::perms::all);
  EXPECT_EQ(files(), (std::map<std::string, std::string>{{"defaults.plist", settings}}));
}

TEST_F(DefaultsFile, ABinaryPropertyListIsReadAndWrittenBackAsXml) {
  plist_t root = plist_new_dict();
  plist_dict_set_item(root, "kUserdefaultsToggleDnd", plist_new_bool(1));
  plist_t flags = plist_new_array();
  plist_array_append_item(flags, plist_new_uint(12));
  plist_array_append_item(flags, plist_new_uint(11));
  plist_dict_set_item(root, "kuserdefault_ToggleAppFlag", flags);
  plist_dict_set_item(root, "kuserdefault_ToggleAppShortcut", plist_new_string("é"));
  char* binary = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(root, &binary, &length);
  write(path(), std::string(binary, length));
  std::free(binary);
  plist_free(root);

  const std::map<std::string, Value> expected = {
      {"kUserdefaultsToggleDnd", Value(true)},
      {"kuserdefault_ToggleAppFlag", integerArray({12, 11})},
      {"kuserdefault_ToggleAppShortcut", Value("é")},
  };
  {
    model::DefaultsStore store(path());
    EXPECT_EQ(store.all(), expected);
    store.set("kB", Value(false));
  }
  EXPECT_TRUE(contentsOf(path()).starts_with("<?xml"));
  auto withB = expected;
  withB.emplace("kB", Value(false));
  EXPECT_EQ(model::DefaultsStore(path()).all(), withB);
}

TEST_F(DefaultsFile, AWriteThatFailsIsReportedOnceAndTheFileKeepsWhatItHeld) {
  // The folder the file should be in is a file: nothing can be created there.
  write(path("blocked"), "");
  model::DefaultsStore blocked(path("blocked") + "/defaults.plist");
  blocked.set("kA", Value(true));
  blocked.set("kB", Value(true));
  const auto fault = blocked.takeWriteFault();
  ASSERT_TRUE(fault);
  EXPECT_NE(fault->find(path("blocked")), std::string::npos) << *fault;
  EXPECT_FALSE(blocked.takeWriteFault());

  // A text with a NUL character could not be read back as written: it is refused.
  model::DefaultsStore store(path());
  store.set("kS", Value("kept"));
  store.set("kS", Value("a\0b"s));
  store.set("kArray", Value(Value::Array{Value("x\0"s)}));
  EXPECT_TRUE(store.takeWriteFault());
  EXPECT_EQ(store.all(), (std::map<std::string, Value>{{"kS", Value("kept")}}));
  EXPECT_EQ(model::DefaultsStore(path()).all(), store.all());
}

}  // namespace

namespace {

fs::perms modeOf(const fs::path& path) {
  return fs::symlink_status(path).permissions();
}

TEST_F(DefaultsFile, ALinkPlantedWhereTheTemporaryFileWasWrittenIsNeverFollowed) {
  // Another file of the user's, and a link to it under the name the old writes used.
  write(path("notes"), "my notes");
  fs::permissions(path("notes"), fs::perms::owner_read | fs::perms::owner_write |
                                     fs::perms::group_read | fs::perms::others_read);
  fs::create_symlink(path("notes"), path("defaults.plist.tmp"));

  model::DefaultsStore store(path());
  store.set("kA", Value(true));
  EXPECT_FALSE(store.takeWriteFault());
  EXPECT_EQ(contentsOf(path("notes")), "my notes");
  EXPECT_EQ(modeOf(path("notes")), fs::perms::owner_read | fs::perms::owner_write |
                                       fs::perms::group_read | fs::perms::others_read);
  ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(path())));
  // A new defaults file is the user's alone.
  EXPECT_EQ(modeOf(path()), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(model::DefaultsStore(path()).all(), store.all());

  // A file that is there keeps its mode; no temporary file is left behind.
  fs::permissions(path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  store.set("kB", Value(false));
  EXPECT_EQ(modeOf(path()), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::set<std::string> names;
  for (const auto& [name, contents] : files()) names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{"defaults.plist", "defaults.plist.tmp", "notes"}));
  EXPECT_EQ(fs::read_symlink(path("defaults.plist.tmp")), path("notes"));
}

TEST_F(DefaultsFile, ALinkedDefaultsFileIsWrittenAtItsTarget) {
  fs::create_directory(path("dotfiles"));
  write(path("dotfiles/stagecurtain.plist"),
        "<plist><dict><key>kUserdefaultsToggleDnd</key><true/></dict></plist>");
  // A relative link to a link, as a dotfiles manager makes them.
  fs::create_symlink("dotfiles/stagecurtain.plist", path("linked.plist"));
  fs::create_symlink("linked.plist", path());
  {
    model::DefaultsStore store(path());
    EXPECT_EQ(store.all(), (std::map<std::string, Value>{{"kUserdefaultsToggleDnd", Value(true)}}));
    store.set("kB", Value(true));
    EXPECT_FALSE(store.takeWriteFault());
  }
  EXPECT_EQ(fs::read_symlink(path()), "linked.plist");
  EXPECT_EQ(fs::read_symlink(path("linked.plist")), "dotfiles/stagecurtain.plist");
  EXPECT_EQ(
      model::DefaultsStore(path("dotfiles/stagecurtain.plist")).all(),
      (std::map<std::string, Value>{{"kUserdefaultsToggleDnd", Value(true)}, {"kB", Value(true)}}));

  // A link whose target is not there yet: the target is made.
  fs::create_symlink("dotfiles/new.plist", path("dangling.plist"));
  model::DefaultsStore(path("dangling.plist")).set("kC", Value(true));
  EXPECT_TRUE(fs::is_symlink(path("dangling.plist")));
  EXPECT_NE(contentsOf(path("dotfiles/new.plist")).find("<key>kC</key>"), std::string::npos);
}

// Another process in the middle of its own save holds the folder's lock: this save waits and
// then merges over what that one wrote, instead of writing over it.
TEST_F(DefaultsFile, ASaveWaitsForTheSaveOfAnotherProcessToEnd) {
  model::DefaultsStore store(path());
  store.set("kA", Value(1));
  std::optional<std::thread> saving;
  {
    model::FolderLock others(path());
    saving.emplace([&] { store.set("kB", Value(2)); });
    // Long enough for the save to reach the lock, were it not there to hold it back.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    write(path(),
          "<plist><dict><key>kA</key><integer>1</integer><key>kOther</key><true/></dict></plist>");
  }
  saving->join();
  EXPECT_FALSE(store.takeWriteFault());
  EXPECT_EQ(
      model::DefaultsStore(path()).all(),
      (std::map<std::string, Value>{{"kA", Value(1)}, {"kB", Value(2)}, {"kOther", Value(true)}}));
}

// Seen from outside, through what the program asks of the system: every save syncs the new
// file, renames it over the old one, and then syncs the folder that records the rename.
TEST_F(DefaultsFile, EverySaveSyncsTheNewFileRenamesItAndThenSyncsTheFolder) {
  const std::string log = path("sync.log");
  write(path("script"), "defaults write kA -bool true\n");
  const std::string command =
      "SYNC_LOG=" + log +
      " LD_PRELOAD=" SYNC_LOG_PRELOAD
      " ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0 " STAGECURTAIN_PROGRAM " --script " +
      path("script") + " --defaults " + path() + " > /dev/null 2>&1 < /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const std::string folder = fs::canonical(folder_).string();
  std::vector<std::string> calls;
  std::istringstream lines(contentsOf(log));
  for (std::string line; std::getline(lines, line);) {
    if (line.find(folder) != std::string::npos && line.find("sync.log") == std::string::npos)
      calls.push_back(line);
  }
  // Launch at login, stored at the first launch, then kA.
  ASSERT_EQ(calls.size(), 6u) << testing::PrintToString(calls);
  for (std::size_t save = 0; save < 2; ++save) {
    const std::string synced = calls[3 * save];
    const std::string temporary = synced.substr(std::string("fsync ").size());
    EXPECT_TRUE(temporary.starts_with(folder + "/.defaults.plist.tmp-")) << synced;
    EXPECT_EQ(calls[3 * save + 1], "rename " + temporary + " " + folder + "/defaults.plist");
    EXPECT_EQ(calls[3 * save + 2], "fsync " + folder);
  }
}

TEST_F(DefaultsFile, ASaveKeepsWhatAnotherWriterChangedMeanwhile) {
  model::DefaultsStore first(path());
  first.set("kShared", Value("first"));
  first.set("kGone", Value(true));

  // Another process: it reads the file as it is now and changes other keys.
  model::DefaultsStore second(path());
  second.set("kSecond", Value(2));
  second.remove("kGone");

  first.set("kFirst", Value(1));
  first.set("kShared", Value("first again"));
  const std::map<std::string, Value> expected = {
      {"kFirst", Value(1)}, {"kSecond", Value(2)}, {"kShared", Value("first again")}};
  EXPECT_EQ(model::DefaultsStore(path()).all(), expected);
  // The store reads what it saved over.
  EXPECT_EQ(first.all(), expected);

  // A key this store removes goes, whoever wrote it.
  second.set("kShared", Value("second"));
  first.remove("kFirst");
  EXPECT_EQ(model::DefaultsStore(path()).all(),
            (std::map<std::string, Value>{{"kSecond", Value(2)}, {"kShared", Value("second")}}));

  // What another writer left unreadable is kept aside, and this store's settings take its place.
  write(path(), "<plist><dict>broken");
  testing::internal::CaptureStderr();
  first.set("kThird", Value(3));
  const std::string message = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("writes the app's settings in its place"), std::string::npos) << message;
  EXPECT_EQ(model::DefaultsStore(path()).all(), first.all());
  EXPECT_EQ(first.get("kThird"), Value(3));
  std::set<std::string> contents;
  for (const auto& [name, text] : files()) contents.insert(text);
  EXPECT_TRUE(contents.contains("<plist><dict>broken"));
}

}  // namespace
