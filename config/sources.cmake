# The toolkit's environment and text rules stay here until they join the
# toolkit's own lists.
set(CONFIG_PURE_SOURCES
    config/config_file.cpp
    config/apply_config.cpp
    config/source_name.cpp
    shell/tool_command.cpp
    toolkit/environment.cpp
    toolkit/text_rules.cpp)

set(CONFIG_DOS_SOURCES
    config/config_file_dos.cpp
    config/apply_config_dos.cpp
    toolkit/environment_dos.cpp)
