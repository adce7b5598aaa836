// Puts the artian weapon editor in its view-registry slot ("app://sub/artian_weapon").
#pragma once

void registerArtianEditorViews();
