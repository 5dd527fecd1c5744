// A stand-in for the screens in rule tests: records every request as a line
// of text and answers from a script. A request without a matching scripted
// answer throws, so the test fails naming it.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "rules/screen_requests.h"

class FakeScreens : public rules::ScreenRequests {
 public:
  FakeScreens();
  ~FakeScreens() override;

  // Answers, consumed in order by the requests that need one.
  FakeScreens& Yes();
  FakeScreens& No();
  FakeScreens& Accept(int amount);   // amount or selling dialog
  FakeScreens& Cancel();             // amount, selling, name or destination
  FakeScreens& Name(const std::wstring& name);
  FakeScreens& Destination(int district);
  FakeScreens& Fight();  // fight screen choices, one per call of its rule
  FakeScreens& Run();
  FakeScreens& Stay();
  // What the player does while the drug market, gun shop or finance screen is open.
  FakeScreens& WhileOpen(std::function<void()> actions);
  // Called with the request's text when no answer is scripted; it may script
  // one. For games played with the real generator, whose requests are not
  // known in advance.
  FakeScreens& WhenUnscripted(std::function<void(const std::wstring& request)> plan);

  // Every request so far, one line each, e.g. "tell screen: You can not afford Acid!".
  const std::vector<std::wstring>& Log() const { return log_; }
  // The texts of the tell and ask boxes, in order.
  std::vector<std::wstring> Boxes() const;
  std::size_t UnusedAnswers() const { return answers_.size(); }

  int ShowAmountDialog() override;
  int ShowSellDialog() override;
  int ShowNameDialog() override;
  int ShowDestinationDialog() override;
  void ShowFightScreen() override;
  void ShowDrugMarket() override;
  void ShowGunShop() override;
  void ShowFinance() override;
  void ShowHighScores() override;
  void RefreshDrugMarket(int refreshSale, int refreshOwn) override;
  void RefreshGunShop(int refreshSale, int refreshOwn) override;
  void CloseActiveScreen(int result) override;
  bool SetMenuBar(int barId) override;
  void PlaySound(const wchar_t* fileName) override;
  void Tell(rules::MessageOwner owner, const wchar_t* text) override;
  bool Ask(rules::MessageOwner owner, const wchar_t* text) override;

 private:
  enum class Kind { Yes, No, Accept, Cancel, Name, Destination, Fight, Run, Stay, WhileOpen };
  struct Answer {
    Kind kind;
    int number = 0;
    std::wstring text;
    std::function<void()> actions;
  };
  Answer Take(std::initializer_list<Kind> wanted, const std::wstring& request);
  void RunScreen(const std::wstring& name);

  std::deque<Answer> answers_;
  std::function<void(const std::wstring&)> whenUnscripted_;
  std::vector<std::wstring> log_;
  rules::ScreenRequests* previous_;
};
