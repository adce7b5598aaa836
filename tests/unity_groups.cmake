# Unity batches of the test executables: each group is the files one batch of a former, smaller
# executable compiled together, so that test helpers of the same name in files that never shared
# a translation unit do not meet in one now. Generated from the former executables' source lists.
if(TARGET app_tests)
  set_target_properties(app_tests PROPERTIES UNITY_BUILD_MODE GROUP)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/app/search/qt_search_test.cpp
    TARGET_DIRECTORY app_tests PROPERTIES UNITY_GROUP app_search_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/app/program_start_test.cpp
    TARGET_DIRECTORY app_tests PROPERTIES UNITY_GROUP app_tests_0)
endif()
if(TARGET base_service_tests)
  set_target_properties(base_service_tests PROPERTIES UNITY_BUILD_MODE GROUP)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/service/initialize_data_test.cpp
    TARGET_DIRECTORY base_service_tests PROPERTIES UNITY_GROUP sdk_service_data_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/service/account_ops_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/service/dizezo_log_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/service/mail_composer_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/service/request_layer_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/service/service_client_state_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/service/standard_folders_test.cpp
    TARGET_DIRECTORY base_service_tests PROPERTIES UNITY_GROUP sdk_service_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/service/data_file_update_test.cpp
    TARGET_DIRECTORY base_service_tests PROPERTIES UNITY_GROUP sdk_service_update_tests_0)
endif()
if(TARGET base_tests)
  set_target_properties(base_tests PROPERTIES UNITY_BUILD_MODE GROUP)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/base/kit_models/bi_scroll_model_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/kit_models/grid_cells_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/kit_models/masonry_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/kit_models/pan_zoom_model_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/kit_models/velocity_tracker_test.cpp
    TARGET_DIRECTORY base_tests PROPERTIES UNITY_GROUP app_kit_model_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/base/buildsim/records/artian_digits_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/buildsim/records/extra_skill_list_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/buildsim/records/gear_records_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/buildsim/records/search_caches_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/buildsim/records/search_conditions_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/buildsim/records/search_issue_report_test.cpp
    TARGET_DIRECTORY base_tests PROPERTIES UNITY_GROUP buildsim_records_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/base/flow/flow_state_test.cpp
    TARGET_DIRECTORY base_tests PROPERTIES UNITY_GROUP flow_core_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/core/bounded_json_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/core/dialog_result_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/core/folders_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/core/log_files_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/core/logger_test.cpp
    TARGET_DIRECTORY base_tests PROPERTIES UNITY_GROUP sdk_core_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/data/data_set_load_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/data/data_set_promotion_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/data/data_set_selection_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/data/localisation_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/data/printf_format_test.cpp
    TARGET_DIRECTORY base_tests PROPERTIES UNITY_GROUP sdk_data_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/formats/container_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/formats/gzip_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/formats/relations_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/base/sdk/formats/td_table_test.cpp
    TARGET_DIRECTORY base_tests PROPERTIES UNITY_GROUP sdk_formats_tests_0)
endif()
if(TARGET domain_search_tests)
  set_target_properties(domain_search_tests PROPERTIES UNITY_BUILD_MODE GROUP)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/buildsim/coordinator/coordinator_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/buildsim/coordinator/extra_skill_search_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/buildsim/coordinator/result_filter_test.cpp
    TARGET_DIRECTORY domain_search_tests PROPERTIES UNITY_GROUP buildsim_coordinator_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/buildsim/coordinator/search_data_test.cpp
    TARGET_DIRECTORY domain_search_tests PROPERTIES UNITY_GROUP buildsim_data_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/buildsim/engine/candidate_order_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/buildsim/engine/search_preparation_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/buildsim/engine/worker_cache_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/buildsim/engine/worker_job_test.cpp
    TARGET_DIRECTORY domain_search_tests PROPERTIES UNITY_GROUP buildsim_engine_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/buildsim/engine/cache_equality_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/buildsim/engine/gear_search_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/buildsim/engine/search_oracle_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/buildsim/engine/solver_test.cpp
    TARGET_DIRECTORY domain_search_tests PROPERTIES UNITY_GROUP buildsim_search_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/buildsim/summaries/artian_combine_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/buildsim/summaries/found_summary_crosscheck_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/buildsim/summaries/gear_build_summary_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/buildsim/summaries/result_sorting_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/buildsim/summaries/saved_build_summary_test.cpp
    TARGET_DIRECTORY domain_search_tests PROPERTIES UNITY_GROUP buildsim_summary_tests_0)
endif()
if(TARGET domain_service_tests)
  set_target_properties(domain_service_tests PROPERTIES UNITY_BUILD_MODE GROUP)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/build_service_sync_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/debounced_saves_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/settings_registry_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/user_data_sync_test.cpp
    TARGET_DIRECTORY domain_service_tests PROPERTIES UNITY_GROUP gamedata_service_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/account/account_flows_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/account/account_validators_test.cpp
    TARGET_DIRECTORY domain_service_tests PROPERTIES UNITY_GROUP sdk_account_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/choose/decor_limit_save_test.cpp
    TARGET_DIRECTORY domain_service_tests PROPERTIES UNITY_GROUP wiki_choose_service_tests_0)
endif()
if(TARGET domain_tests)
  set_target_properties(domain_tests PROPERTIES UNITY_BUILD_MODE GROUP)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/filters/equipment_filters_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/filters/filter_core_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/filters/malformed_filter_values_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/filters/weapon_filters_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/filters/world_filters_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP filters_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/cache_indexes_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/formula_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/game_data_cache_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/local_lookup_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/relation_list_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/row_accessors_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/row_names_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/search_texts_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/table_lookup_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/user_data_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/user_talisman_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/weapon_tree_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP gamedata_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/build_record_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/build_service_form_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/build_slot_ops_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/share_code_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/gamedata/sharpness_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP gamedata_tests_1)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/pages/build/extra_page_model_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/pages/build/picker_urls_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP pages_build_model_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/pages/drawer/drawer_model_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP pages_drawer_model_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/pages/edit_build/edit_build_model_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP pages_edit_build_model_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/pages/edit_talisman/talisman_edit_state_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP pages_edit_talisman_model_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/pages/home/news_model_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP pages_home_model_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/pages/me/collection_model_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP pages_me_model_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/build_card/build_card_layout_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP widgets_build_card_model_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/choose/artian_picker_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/choose/build_pickers_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/choose/choose_targets_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/choose/skill_decor_pickers_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP wiki_choose_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/pages/equipment_blocks_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/pages/set_skill_cards_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/pages/skill_text_style_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP wiki_detail_models_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/lists/keyword_search_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/lists/list_delegate_core_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/lists/wiki_list_delegates_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP wiki_list_core_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/pages/monster_model_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP wiki_monster_model_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/pages/end_drawer_route_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/pages/facility_models_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/pages/item_sources_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/pages/map_math_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/pages/map_page_model_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/pages/meal_sim_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/pages/wiki_root_menu_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/pages/wiki_search_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP wiki_pages_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/pages/mission_walk_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/pages/quest_params_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP wiki_quest_model_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/values/attribute_values_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP wiki_values_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/domain/wiki/pages/weapon_model_test.cpp
    TARGET_DIRECTORY domain_tests PROPERTIES UNITY_GROUP wiki_weapon_model_tests_0)
endif()
if(TARGET features_tests)
  set_target_properties(features_tests PROPERTIES UNITY_BUILD_MODE GROUP)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/features/pages/account/account_dialog_test.cpp
    TARGET_DIRECTORY features_tests PROPERTIES UNITY_GROUP pages_account_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/features/pages/artian/artian_editor_test.cpp
    TARGET_DIRECTORY features_tests PROPERTIES UNITY_GROUP pages_artian_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/features/pages/build/search_pages_real_test.cpp
    TARGET_DIRECTORY features_tests PROPERTIES UNITY_GROUP pages_build_search_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/features/pages/build/build_tab_routes_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/pages/build/extra_skill_page_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/pages/build/results_page_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/pages/build/search_option_cards_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/pages/build/search_page_test.cpp
    TARGET_DIRECTORY features_tests PROPERTIES UNITY_GROUP pages_build_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/features/pages/drawer/developer_page_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/pages/drawer/drawer_settings_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/pages/drawer/drawer_test.cpp
    TARGET_DIRECTORY features_tests PROPERTIES UNITY_GROUP pages_drawer_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/features/pages/edit_build/edit_build_page_test.cpp
    TARGET_DIRECTORY features_tests PROPERTIES UNITY_GROUP pages_edit_build_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/features/pages/edit_talisman/talisman_editor_test.cpp
    TARGET_DIRECTORY features_tests PROPERTIES UNITY_GROUP pages_edit_talisman_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/features/pages/home/event_quest_page_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/pages/home/home_tab_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/pages/home/language_chooser_test.cpp
    TARGET_DIRECTORY features_tests PROPERTIES UNITY_GROUP pages_home_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/features/pages/me/collection_page_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/pages/me/decor_limits_page_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/pages/me/me_tab_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/pages/me/saved_builds_page_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/pages/me/saved_talismans_page_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/pages/me/starred_page_test.cpp
    TARGET_DIRECTORY features_tests PROPERTIES UNITY_GROUP pages_me_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/lists/picker_pages_test.cpp
    TARGET_DIRECTORY features_tests PROPERTIES UNITY_GROUP wiki_choose_page_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/entries/attribute_views_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/entries/data_entries_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/entries/wiki_text_links_test.cpp
    TARGET_DIRECTORY features_tests PROPERTIES UNITY_GROUP wiki_entries_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/pages/detail_blocks_views_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/pages/equipment_views_test.cpp
    TARGET_DIRECTORY features_tests PROPERTIES UNITY_GROUP wiki_equipment_views_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/lists/list_page_test.cpp
    TARGET_DIRECTORY features_tests PROPERTIES UNITY_GROUP wiki_list_page_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/pages/map_scene_test.cpp
    TARGET_DIRECTORY features_tests PROPERTIES UNITY_GROUP wiki_map_view_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/pages/detail_host_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/pages/equipment_pages_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/pages/facility_pages_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/pages/item_page_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/pages/map_page_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/pages/meal_page_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/pages/monster_page_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/pages/quest_pages_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/pages/weapon_pages_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/features/wiki/pages/wiki_tab_test.cpp
    TARGET_DIRECTORY features_tests PROPERTIES UNITY_GROUP wiki_page_views_tests_0)
endif()
if(TARGET tools_tests)
  set_target_properties(tools_tests PROPERTIES UNITY_BUILD_MODE GROUP)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/tools/datagen/datagen_output_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/tools/datagen/datagen_set_test.cpp
    TARGET_DIRECTORY tools_tests PROPERTIES UNITY_GROUP datagen_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/tools/standin_database_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/tools/standin_test.cpp
    TARGET_DIRECTORY tools_tests PROPERTIES UNITY_GROUP standin_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/tools/datagen/ui_keys_test.cpp
    TARGET_DIRECTORY tools_tests PROPERTIES UNITY_GROUP ui_keys_tests_0)
endif()
if(TARGET ui_game_tests)
  set_target_properties(ui_game_tests PROPERTIES UNITY_BUILD_MODE GROUP)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/kit_rows_test.cpp
    TARGET_DIRECTORY ui_game_tests PROPERTIES UNITY_GROUP app_kit_rows_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/wiki/detail_blocks_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/wiki/star_icon_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/wiki/wiki_panels_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/wiki/wiki_rows_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/wiki/wiki_samples_test.cpp
    TARGET_DIRECTORY ui_game_tests PROPERTIES UNITY_GROUP app_kit_wiki_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/ui/filters/filter_dialog_test.cpp
    TARGET_DIRECTORY ui_game_tests PROPERTIES UNITY_GROUP filter_dialog_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/ui/widgets/artian/artian_bar_test.cpp
    TARGET_DIRECTORY ui_game_tests PROPERTIES UNITY_GROUP widgets_artian_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/ui/widgets/dialog_share/build_card_share_test.cpp
    TARGET_DIRECTORY ui_game_tests PROPERTIES UNITY_GROUP widgets_dialog_share_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/ui/widgets/gear/gear_dialogs_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/widgets/gear/mini_skill_point_line_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/widgets/gear/skill_point_line_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/widgets/gear/skill_point_lines_test.cpp
    TARGET_DIRECTORY ui_game_tests PROPERTIES UNITY_GROUP widgets_gear_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/ui/widgets/results/results_dialogs_test.cpp
    TARGET_DIRECTORY ui_game_tests PROPERTIES UNITY_GROUP widgets_results_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/ui/widgets/share/share_link_import_test.cpp
    TARGET_DIRECTORY ui_game_tests PROPERTIES UNITY_GROUP widgets_share_tests_0)
endif()
if(TARGET ui_shell_tests)
  set_target_properties(ui_shell_tests PROPERTIES UNITY_BUILD_MODE GROUP)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/app/quiet_console_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/app/route_safety_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/app/startup_program_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/shell/app_ops_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/shell/first_frame_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/shell/page_stack_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/shell/root_tabs_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/shell/startup_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/shell/ui_idle_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/shell/url_nav_test.cpp
    TARGET_DIRECTORY ui_shell_tests PROPERTIES UNITY_GROUP shell_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/ui/shell/window_placement_test.cpp
    TARGET_DIRECTORY ui_shell_tests PROPERTIES UNITY_GROUP window_placement_tests_0)
endif()
if(TARGET ui_tests)
  set_target_properties(ui_tests PROPERTIES UNITY_BUILD_MODE GROUP)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/asset_images_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/game_icons_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/kit_texts_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/placeholder_assets_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/theme_test.cpp
    TARGET_DIRECTORY ui_tests PROPERTIES UNITY_GROUP app_kit_look_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/bidirectional_scroll_view_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/controls_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/controls_themed_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/dynamic_grid_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/gesture_transformable_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/masonry_layout_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/kit/pull_to_refresh_test.cpp
    TARGET_DIRECTORY ui_tests PROPERTIES UNITY_GROUP app_kit_widget_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/ui/dialogs/back_key_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/dialogs/dialogs_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/dialogs/keyboard_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/dialogs/page_frame_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/dialogs/toasts_test.cpp
    TARGET_DIRECTORY ui_tests PROPERTIES UNITY_GROUP dialogs_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/ui/flow/flow_widget_test.cpp
    TARGET_DIRECTORY ui_tests PROPERTIES UNITY_GROUP flow_widgets_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/ui/sprites/atlas_parse_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/sprites/motions_test.cpp
    TARGET_DIRECTORY ui_tests PROPERTIES UNITY_GROUP widgets_sprites_plain_tests_0)
  set_source_files_properties(
    ${PROJECT_SOURCE_DIR}/tests/ui/sprites/scene_graph_test.cpp
    ${PROJECT_SOURCE_DIR}/tests/ui/sprites/sprite_sheet_test.cpp
    TARGET_DIRECTORY ui_tests PROPERTIES UNITY_GROUP widgets_sprites_tests_0)
endif()
