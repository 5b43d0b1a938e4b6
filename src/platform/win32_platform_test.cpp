// What only the Windows layer does.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/system_platform_fixture.h"

namespace solvarin {
namespace {

using Win32PlatformTest = SystemPlatformTest;

TEST_F(Win32PlatformTest, ADriveThatDoesNotExistIsFileNotFound) {
  // Scan down from Z: for a letter that names no drive.
  for (char letter = 'Z'; letter >= 'D'; --letter) {
    const std::string root = std::string(1, letter) + ":\\";
    if (std::filesystem::exists(root)) continue;
    EXPECT_EQ(openCode(root + "TRIBBS.SYS", false), 53) << root;
    return;
  }
  GTEST_SKIP() << "every drive letter is in use";
}

std::vector<std::string> filesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The volume and number that name a file whatever it is called.
std::uint64_t fileIndexOf(const char* name) {
  const HANDLE file = ::CreateFileA(name, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = file != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(file, &information) != 0;
  if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
  return known ? (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32 | information.nFileIndexLow) : 0;
}

TEST_F(Win32PlatformTest, TheReplacedFileKeepsTheAttributesTheSysopSet) {
  const DWORD rows[] = {FILE_ATTRIBUTE_NORMAL, FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM,
                        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM};
  for (const DWORD set : rows) {
    write("SOLVARIN.BBS", "old");
    ASSERT_NE(::SetFileAttributesA("SOLVARIN.BBS", set), 0) << set;
    create("SOLVARIN.BBS", "new");
    EXPECT_EQ(contentsOf("SOLVARIN.BBS"), "new") << set;
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    EXPECT_EQ(::GetFileAttributesA("SOLVARIN.BBS") & kept, set & kept) << set;
    EXPECT_EQ(filesIn("."), std::vector<std::string>{"SOLVARIN.BBS"}) << set;
    ::SetFileAttributesA("SOLVARIN.BBS", FILE_ATTRIBUTE_NORMAL);
  }
}

TEST_F(Win32PlatformTest, AReadOnlyFileStaysAsItWas) {
  write("SOLVARIN.BBS", "old");
  ASSERT_NE(::SetFileAttributesA("SOLVARIN.BBS", FILE_ATTRIBUTE_READONLY), 0);
  EXPECT_EQ(openCode("SOLVARIN.BBS", true), 75);
  EXPECT_EQ(contentsOf("SOLVARIN.BBS"), "old");
  EXPECT_NE(::GetFileAttributesA("SOLVARIN.BBS") & FILE_ATTRIBUTE_READONLY, 0u);
  ::SetFileAttributesA("SOLVARIN.BBS", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Win32PlatformTest, EveryNameOfAHardLinkedFileShowsTheNewGreeting) {
  write("text/GREETING.BBS", "old and longer");
  std::filesystem::create_directories("node1");
  ASSERT_NE(::CreateHardLinkA("node1\\SOLVARIN.BBS", "text\\GREETING.BBS", nullptr), 0);
  create("NODE1\\SOLVARIN.BBS", "new");
  EXPECT_EQ(contentsOf("node1/SOLVARIN.BBS"), "new");
  EXPECT_EQ(contentsOf("text/GREETING.BBS"), "new");
  EXPECT_EQ(filesIn("node1"), std::vector<std::string>{"SOLVARIN.BBS"});
}

// Allows only the user this runs as, and so is not what a new file in the folder gets.
void allowOnlyThisUser(const char* name) {
  HANDLE token = nullptr;
  ASSERT_NE(::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token), 0);
  std::vector<char> user(512);
  DWORD size = 0;
  ASSERT_NE(::GetTokenInformation(token, TokenUser, user.data(), static_cast<DWORD>(user.size()), &size), 0);
  ::CloseHandle(token);
  const PSID sid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
  std::vector<char> list(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + ::GetLengthSid(sid));
  auto* acl = reinterpret_cast<PACL>(list.data());
  ASSERT_NE(::InitializeAcl(acl, static_cast<DWORD>(list.size()), ACL_REVISION), 0);
  ASSERT_NE(::AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid), 0);
  SECURITY_DESCRIPTOR descriptor{};
  ASSERT_NE(::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION), 0);
  ASSERT_NE(::SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE), 0);
  ASSERT_NE(::SetFileSecurityA(name, DACL_SECURITY_INFORMATION, &descriptor), 0);
}

std::string accessListOf(const char* name) {
  std::vector<char> descriptor(4096);
  DWORD needed = 0;
  if (::GetFileSecurityA(name, DACL_SECURITY_INFORMATION, descriptor.data(), static_cast<DWORD>(descriptor.size()),
                         &needed) == 0) {
    return "unreadable";
  }
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL acl = nullptr;
  ::GetSecurityDescriptorDacl(descriptor.data(), &present, &acl, &defaulted);
  return acl == nullptr ? "none" : std::string(reinterpret_cast<const char*>(acl), acl->AclSize);
}

TEST_F(Win32PlatformTest, AFileWithAnAccessListOfItsOwnIsWrittenInPlace) {
  write("SOLVARIN.BBS", "old and longer");
  allowOnlyThisUser("SOLVARIN.BBS");
  const std::string accessList = accessListOf("SOLVARIN.BBS");
  const std::uint64_t index = fileIndexOf("SOLVARIN.BBS");
  create("SOLVARIN.BBS", "new");
  EXPECT_EQ(contentsOf("SOLVARIN.BBS"), "new");
  EXPECT_EQ(fileIndexOf("SOLVARIN.BBS"), index);
  EXPECT_EQ(accessListOf("SOLVARIN.BBS"), accessList);
  EXPECT_EQ(filesIn("."), std::vector<std::string>{"SOLVARIN.BBS"});
}

HANDLE openedAsReader(const char* name, DWORD sharing) {
  return ::CreateFileA(name, GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A board showing the file holds it open; whatever it lets others do, the run
// writes the file once the board lets it, and leaves no file beside it.
TEST_F(Win32PlatformTest, AReaderHoldingTheFileDoesNotFailTheRun) {
  write("SOLVARIN.BBS", "old and longer");
  const HANDLE letsWriters = openedAsReader("SOLVARIN.BBS", FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(letsWriters, INVALID_HANDLE_VALUE);
  create("SOLVARIN.BBS", "new");
  ::CloseHandle(letsWriters);
  EXPECT_EQ(contentsOf("SOLVARIN.BBS"), "new");
  EXPECT_EQ(filesIn("."), std::vector<std::string>{"SOLVARIN.BBS"});

  // One that lets only readers in is waited for, here past the second that the
  // move is tried for.
  const HANDLE readersOnly = openedAsReader("SOLVARIN.BBS", FILE_SHARE_READ);
  ASSERT_NE(readersOnly, INVALID_HANDLE_VALUE);
  std::thread board([readersOnly] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ::CloseHandle(readersOnly);
  });
  create("SOLVARIN.BBS", "newer");
  board.join();
  EXPECT_EQ(contentsOf("SOLVARIN.BBS"), "newer");
  EXPECT_EQ(filesIn("."), std::vector<std::string>{"SOLVARIN.BBS"});
}

TEST_F(Win32PlatformTest, ADeadRunsFileIsRemovedALiveRunsIsNot) {
  write(".123.SOLVARIN.BBS", "dead run");
  write(".124.solvarin.bbs", "dead run, other case");
  write(".12x.SOLVARIN.BBS", "not a run's");
  write(".123.OTHER.BBS", "beside another file");
  // A run still writing holds its file without leave to delete it.
  const HANDLE live = ::CreateFileA(".456.SOLVARIN.BBS", GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(live, INVALID_HANDLE_VALUE);
  // The setup check names the dead runs' files, and changes nothing.
  std::vector<std::string> reported = inspector_.inspectPath("SOLVARIN.BBS").leftovers;
  std::sort(reported.begin(), reported.end());
  EXPECT_EQ(reported, (std::vector<std::string>{".123.SOLVARIN.BBS", ".124.solvarin.bbs"}));
  create("SOLVARIN.BBS", "new");
  ::CloseHandle(live);
  EXPECT_EQ(contentsOf("SOLVARIN.BBS"), "new");
  EXPECT_EQ(filesIn("."),
            (std::vector<std::string>{".123.OTHER.BBS", ".12x.SOLVARIN.BBS", ".456.SOLVARIN.BBS", "SOLVARIN.BBS"}));
}

// A run that fails before its file is complete leaves the old one as it was.
TEST_F(Win32PlatformTest, AnUnfinishedReplacementLeavesTheOldFile) {
  write("SOLVARIN.BBS", "old");
  const FileHandle file = platform_->createForWriting("SOLVARIN.BBS");
  platform_->writeBytes(file, "part");
  platform_->closeAllFiles();
  EXPECT_EQ(contentsOf("SOLVARIN.BBS"), "old");
  EXPECT_EQ(filesIn("."), std::vector<std::string>{"SOLVARIN.BBS"});
}

}  // namespace
}  // namespace solvarin
