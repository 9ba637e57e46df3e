/*
 * Tracks the player's sign-in to the leaderboard service as idle, signing in or signed in, and
 * lets scores through only in the last state. Login starts the request and HandleAuthenticated
 * settles the state from its answer. Outside iOS builds the public requests return without
 * touching the service.
 */
#include "services/ZebSocial.h"

#include <string>

#include "frame/GameDefine.h"
#include "platform/LeaderboardService.h"
#include "platform/Log.h"
#include "platform/ProcessState.h"

namespace {
// A new game in the same process starts from a fresh state again.
const bool kResets = platform::ProcessState::OnReset([] { ZebSocial::ResetForTests(); });
}  // namespace

using platform::LeaderboardService;
using platform::Log;

namespace {
const char* Flag(bool p) { return p ? "True" : "False"; }
}  // namespace

const char* ZebSocialIDName(ZebSocialID pID) {
  switch (pID) {
    case ZebSocialID::Mirel_Level01: return "Mirel_Level01";
    case ZebSocialID::Mirel_Level02: return "Mirel_Level02";
    case ZebSocialID::Mirel_Level03: return "Mirel_Level03";
    case ZebSocialID::Mirel_Score: return "Mirel_Score";
  }
  // Reached only by a value outside the enumerators, which then counts as the general score board.
  return "Mirel_Score";
}

void ZebSocial::Create() {
  if (!pInstance) pInstance = new ZebSocial();
}

void ZebSocial::ResetForTests() {
  // The object itself is kept and only its state is reset, so references and callbacks holding it
  // stay valid.
  if (pInstance) pInstance->mLoginState = LoginState::kIdle;
}

void ZebSocial::Login() {
  if (!GameDefine::kIOS || mLoginState != LoginState::kIdle) return;
  // Set before the request, so a second Login during it does nothing and an answer that comes at
  // once is not overwritten. Without a service the failure path puts the state back to idle.
  mLoginState = LoginState::kLogining;
  LeaderboardService* service = LeaderboardService::Get();
  if (!service) {
    HandleAuthenticated(false);
    return;
  }
  service->Authenticate([this](bool success) { HandleAuthenticated(success); });
}

void ZebSocial::HandleAuthenticated(bool success) {
  Log::Debug(std::string("登录： ") + Flag(success));
  LeaderboardService* service = LeaderboardService::Get();
  if (success && service) {
    mLoginState = LoginState::kLogined;
    Log::Debug("Username: " + service->PlayerName() + "\nUser ID: " + service->PlayerId() +
               "\nIsUnderage: " + Flag(service->IsUnderage()));
  } else {
    mLoginState = LoginState::kIdle;
  }
}

void ZebSocial::ShowLeaderBoard() {
  if (!GameDefine::kIOS) return;
  LeaderboardService* service = LeaderboardService::Get();
  // A player who is not signed in gets only the sign-in; the boards do not open after it, so they
  // must be asked for again.
  if (service && service->IsAuthenticated()) service->ShowLeaderboards();
  else Login();
}

void ZebSocial::UpLoadScore(ZebSocialID pID, std::int64_t pScore) {
  LeaderboardService* service = LeaderboardService::Get();
  // A score that arrives before sign-in is complete is dropped, not queued for later.
  if (!GameDefine::kIOS || mLoginState != LoginState::kLogined || !service || !service->IsAuthenticated()) return;
  service->ReportScore(ZebSocialIDName(pID), pScore, [this](bool success) { HandleScoreReported(success); });
}

void ZebSocial::HandleScoreReported(bool success) { Log::Debug(std::string("上传分数： ") + Flag(success)); }
