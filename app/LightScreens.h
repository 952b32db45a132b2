#pragma once
#include "ui/ViewController.h"

#include <array>
#include <memory>
#include <typeinfo>

// What both light screens and the routing share about telling the screens apart and lighting them.
namespace lightscreens {

// The SOS signal in 0.3 s steps, 1 meaning lit; the same for the screen and the torch.
inline constexpr std::array<int, 27> kSOSPattern{0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0};

// Exactly of class T: the screens are told apart by class, and a subclass does not count.
template <class T>
bool isExactly(const ui::ViewController* vc) {
    return vc && typeid(*vc) == typeid(T);
}
template <class T>
bool isExactly(const std::shared_ptr<ui::ViewController>& vc) {
    return isExactly<T>(vc.get());
}

}  // namespace lightscreens
