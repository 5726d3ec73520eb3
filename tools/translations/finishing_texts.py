# Source of resources/translations/finishing_<lang>.ts: context -> [(source, fr, de, it, pt, es)].
# Run: python3 tools/translations/write_ts.py finishing
TEXTS = {
    "FinishingTab": [
        ("Finishing", "Finition", "Finishing", "Finitura", "Acabamento", "Acabado"),
        ("Separation", "Séparation", "Trennung", "Separazione", "Separação", "Separación"),
        ("Off", "Désactivé", "Aus", "Disattivato", "Desligado", "Desactivado"),
        ("On", "Activé", "Ein", "Attivato", "Ligado", "Activado"),
        ("Offset jobs", "Décaler les travaux", "Aufträge versetzen", "Sfalsa lavori", "Desviar trabalhos",
         "Desplazar trabajos"),
        ("Rotate copies", "Pivoter les copies", "Kopien drehen", "Ruota copie", "Rodar cópias", "Girar copias"),
        ("Tri-Fold", "Pli en trois", "Dreibruch", "Piegatura a tre", "Dobra tripla", "Plegado triple"),
        ("Print side", "Face d'impression", "Druckseite", "Lato di stampa", "Lado de impressão", "Cara de impresión"),
        ("Direction of fold", "Sens du pli", "Falzrichtung", "Direzione piegatura", "Direção da dobra",
         "Dirección del plegado"),
        ("Number of sheets", "Nombre de feuilles", "Anzahl Blätter", "Numero di fogli", "Número de folhas",
         "Número de hojas"),
        ("Bi-Fold", "Pli en deux", "Einbruch", "Piegatura a due", "Dobra dupla", "Plegado doble"),
        ("Punch", "Perforation", "Lochen", "Perforazione", "Perfuração", "Perforación"),
        ("Punch Method:", "Mode de perforation :", "Lochungsart:", "Metodo di perforazione:", "Método de perfuração:",
         "Método de perforación:"),
        ("Staple:", "Agrafage :", "Heften:", "Pinzatura:", "Agrafar:", "Grapado:"),
        ("Staple location:", "Position des agrafes :", "Heftposition:", "Posizione pinzatura:",
         "Posição do agrafo:", "Posición de la grapa:"),
        ("Staple method", "Mode d'agrafage", "Heftart", "Metodo di pinzatura", "Método de agrafamento",
         "Método de grapado"),
    ],
}
