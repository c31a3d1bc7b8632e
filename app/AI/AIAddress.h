#pragma once
// How the assistant's own fixed replies address the user. One engine serves both windows: the second-generation
// assistant panel says "vous", the first-generation chat page "tu"; each asks in its own form.

enum class AIAddress { formal, familiar };
