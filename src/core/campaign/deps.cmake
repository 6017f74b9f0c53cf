# The campaign documents the program carries.
kestrova_embed_tree(TARGET kestrova_core NAME campaign_tree DIR ${CMAKE_SOURCE_DIR}/content/campaign)
