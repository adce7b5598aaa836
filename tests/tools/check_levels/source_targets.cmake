# A small tree with two includes the level check must refuse: a header without a source including
# a target its folder's program target does not link (the samples in the same folder link
# everything), and a plain library including a header-only header of the target above it.
set(source_targets
  ui/kit/button.cpp ui
  ui/kit/kit_sample.cpp samples
  ui/game/blocks.cpp ui_game
  ui/sprites/node.cpp ui
  ui/sprites/plain/motion.cpp ui_sprites_plain
)
set(links_ui ui_sprites_plain)
set(links_ui_game ui ui_sprites_plain)
set(links_ui_sprites_plain )
set(links_samples ui ui_game ui_sprites_plain)
set(program_targets ui ui_game ui_sprites_plain)
