// Puts the talisman editor into the view registry, in place of its stand-in. The program and the
// snapshot tool call it (through registerProgramViews) after registerStubViews().
#pragma once

void registerEditTalismanViews();
