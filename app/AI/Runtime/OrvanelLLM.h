#pragma once
// The on-device language-model runtime: plain C++ with no Qt, so it can be tested and measured on its own.
