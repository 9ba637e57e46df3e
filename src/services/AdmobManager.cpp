#include "services/AdmobManager.h"

AdmobManager& AdmobManager::GetInstance() {
  static AdmobManager instance;
  return instance;
}

void AdmobManager::LoadInstlAd() {}
