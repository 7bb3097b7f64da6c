// reservas-base as a process, beside clerks that are processes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/comun/base_postgres.h"
#include "tests/guion/proceso.h"

namespace pruebas {
namespace {

namespace fs = std::filesystem;

class Base : public ::testing::Test {
 protected:
  Salida Di(std::vector<std::string> palabras) const {
    palabras.insert(palabras.begin(), RESERVAS_BASE);
    palabras.insert(palabras.end(), {"--registro", carpeta.Ruta("diario")});
    return Corre(palabras);
  }
  Carpeta carpeta;
  std::string hotel = carpeta.Ruta("hotel.db"), copia = carpeta.Ruta("copia.db");
};

TEST_F(Base, ElUsoErroneoDa2YExplica) {
  for (const std::vector<std::string>& palabras : {std::vector<std::string>{},
                                                   {"baila"},
                                                   {"respalda"},
                                                   {"respalda", hotel, copia, "de más"},
                                                   {"respalda", hotel, "--nada"}}) {
    const Salida s = Di(palabras);
    EXPECT_EQ(s.estado, 2);
    EXPECT_NE(s.errores.find("Uso: reservas-base"), std::string::npos);
  }
  // Of an address, and of what is nearly one, nothing is written: it may hold a password.
  const std::string diario = carpeta.Ruta("diario");
  for (const std::string direccion :
       {"postgresql://ana:secreta@servidor/hotel", "POSTGRES://ana:secreta@servidor/hotel",
        " postgresql://ana:secreta@servidor/hotel", "Postgresql:ana:secreta@servidor/hotel",
        "postgresq1://ana:secreta@servidor/hotel", "host=servidor PASSWORD=secreta"}) {
    for (const std::vector<std::string>& palabras :
         {std::vector<std::string>{RESERVAS_BASE, "revisa", direccion, "--registro", diario},
          {RESERVAS_BASE, "copia", hotel, direccion, "--registro", diario},
          {RESERVAS_BASE, direccion, "revisa"},
          {RESERVAS_BASE, "revisa", hotel, direccion},
          {RESERVAS_GUION, "uno.guion", direccion},
          {RESERVAS_BASE, "revisa", direccion, "--version"},
          {RESERVAS_IMPORTA, "--conexion", direccion, "--version"},
          {RESERVAS_IMPORTA, "--base", direccion, "--version"},
          {RESERVAS_GUION, "--base", direccion, "--registro", diario}}) {
      const Salida s = Corre(palabras);
      EXPECT_EQ(s.estado, 2) << direccion;
      EXPECT_EQ((s.texto + s.errores).find("secreta"), std::string::npos) << s.texto << s.errores;
    }
  }
  EXPECT_FALSE(fs::exists(carpeta.Ruta("diario"))) << "nothing was written";
  EXPECT_EQ(Di({"--ayuda"}).estado, 0);
}

TEST_F(Base, RespaldaConElHotelAbiertoYSoloReponeConElHotelCerrado) {
  Dialogo recepcion({RESERVAS_GUION, "--base", hotel, "--demo", "--ahora", "2026-03-09T10:00"});
  recepcion.Di("sql INSERT INTO Moneda (Mn_Cve_Moneda) VALUES ('UNA')");
  recepcion.Oye();
  EXPECT_EQ(Di({"respalda", hotel}).estado, 0);
  Salida s = Di({"respalda", hotel, copia});
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_NE(s.texto.find("45 reservaciones"), std::string::npos) << s.texto;
  EXPECT_EQ(Di({"respalda", hotel, copia}).estado, 1);
  recepcion.Di("sql INSERT INTO Moneda (Mn_Cve_Moneda) VALUES ('DOS')");
  recepcion.Oye();
  s = Di({"repone", hotel, copia});
  EXPECT_EQ(s.estado, 1);
  EXPECT_NE(s.errores.find("ciérrelo"), std::string::npos) << s.errores;
  // The other way round the open file is not overwritten either.
  EXPECT_EQ(Di({"respalda", copia, hotel, "--sustituye"}).estado, 1);
  recepcion.Termina();
  EXPECT_EQ(Sql(hotel, "SELECT COUNT(*) FROM Moneda WHERE Mn_Cve_Moneda IN ('UNA', 'DOS')").at(0), "2");
  s = Di({"repone", hotel});
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(Sql(hotel, "SELECT Mn_Cve_Moneda FROM Moneda WHERE Mn_Cve_Moneda IN ('UNA', 'DOS')").at(0), "UNA");
  // Killed in the middle a copy is not there, and another can be made.
  for (int ms = 1; ms < 40; ms += 4) {
    Corre({RESERVAS_BASE, "respalda", hotel, carpeta.Ruta("matada.db"), "--sustituye"}, {}, ms);
    if (fs::exists(carpeta.Ruta("matada.db"))) {
      EXPECT_EQ(Sql(carpeta.Ruta("matada.db"), "PRAGMA quick_check").at(0), "ok");
    }
  }
  EXPECT_EQ(Di({"respalda", hotel, carpeta.Ruta("matada.db"), "--sustituye"}).estado, 0);
}

TEST_F(Base, CreaDemoCopiaYRevisa) {
  EXPECT_EQ(Di({"crea", hotel}).estado, 0);
  EXPECT_EQ(Sql(hotel, "SELECT Pm_Valor FROM Parametro").at(0), "0");
  EXPECT_EQ(Di({"crea", hotel}).estado, 1);
  EXPECT_EQ(Di({"demo", hotel}).estado, 1);
  EXPECT_EQ(Di({"demo", copia, "--ahora", "hoy"}).estado, 1);
  EXPECT_EQ(Di({"demo", copia, "--ahora", "2026-03-09"}).estado, 0);
  EXPECT_EQ(Di({"copia", carpeta.Ruta("nada.db"), hotel}).estado, 1);
  EXPECT_EQ(Di({"copia", copia, hotel}).estado, 0);
  EXPECT_EQ(Tablas(hotel), Tablas(copia));
  const Salida llena = Di({"copia", copia, hotel});
  EXPECT_EQ(llena.estado, 1);
  EXPECT_EQ(llena.errores.find("reservas-base: " + hotel + ": "), 0U) << llena.errores;
  EXPECT_EQ(Di({"revisa", hotel}).estado, 0);
}

// All rows of the file or none; each bad one is told with its line.
TEST_F(Base, TraeHabitacionesDeUnArchivo) {
  EXPECT_EQ(Di({"demo", hotel}).estado, 0);
  const std::string columnas = "habitacion,descripcion,tipo,grupo,area\n", cuantas = "SELECT COUNT(*) FROM Habitacion";
  const std::string antes = Sql(hotel, cuantas).at(0);
  Salida s =
      Di({"habitaciones", hotel,
          carpeta.Escribe("malas.csv", columnas + "401,Mirador,doble,,\n101,,1,,\n,,1,,\n402,\n403,,9,,\n401,,1,,\n")});
  EXPECT_EQ(s.estado, 1);
  for (const char* motivo : {"línea 3: la habitación 0101 ya existe", "línea 4: falta habitacion", "línea 5: no tiene",
                             "línea 6: no existe el tipo «9»", "línea 7: la habitación 0401 se repite"}) {
    EXPECT_NE(s.errores.find(motivo), std::string::npos) << s.errores;
  }
  EXPECT_EQ(Di({"habitaciones", hotel, carpeta.Escribe("otro.csv", "habitacion,tipo\n401,1\n")}).estado, 1);
  EXPECT_EQ(Sql(hotel, cuantas).at(0), antes);
  // As spreadsheets write it: what is no UTF-8 is told, the rest is taken.
  for (const std::string& otra : std::vector<std::string>{columnas + "401,Jard\xEDn,1,,\n",
                                                          "Habitaci\xF3n,tipo\n401,1\n", std::string("\xFF\xFEh\0", 4)})
    EXPECT_NE(Di({"habitaciones", hotel, carpeta.Escribe("otra.csv", otra)}).errores.find("CSV UTF-8"),
              std::string::npos);
  s = Di({"habitaciones", hotel,
          carpeta.Escribe("buenas.csv",
                          "\xEF\xBB\xBFHabitación; Descripcion;TIPO;Grupo ;Área\r\n"
                          "401; Mirador, al fondo;\"doble\" ; Mar;Azotea\r\n;;;;\r\n402;;1;;\r\n")});
  EXPECT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(Sql(hotel,
                "SELECT Ah_Descripcion FROM Habitacion H INNER JOIN Area_Habitacion A ON "
                "A.Ah_Cve_Area_Habitacion = H.Ah_Cve_Area_Habitacion WHERE Hb_Cve_Habitacion > '0400' ORDER BY "
                "Hb_Cve_Habitacion"),
            (std::vector<std::string>{"Azotea", "General"}));
}

TEST_F(Base, CopiaDeIdaYVueltaPorPostgres) {
  const char* servidor = std::getenv("KV207_POSTGRES");
  ASSERT_NE(servidor, nullptr);
  const std::string donde(servidor), puerto = donde.substr(donde.rfind('-') + 1), vuelta = carpeta.Ruta("vuelta.db"),
                                     direccion = "postgresql://hotel@/copiada?port=" + puerto + "&host=" + donde;
  const auto psql = [&](const std::string& sentencia, const char* base = "postgres") {
    return Corre({"/usr/bin/psql", "-q", "-h", donde, "-p", puerto, "-U", "hotel", base, "-c", sentencia}).estado;
  };
  psql("DROP DATABASE IF EXISTS copiada");
  ASSERT_EQ(psql("CREATE DATABASE copiada"), 0);
  ASSERT_EQ(Di({"demo", hotel, "--ahora", "2026-03-09"}).estado, 0);
  Sql(hotel, "INSERT INTO Moneda (Mn_Cve_Moneda, Mn_Descripcion) VALUES ('O''B', ' ñandú «así» ')");
  EXPECT_EQ(Di({"copia", hotel, direccion}).errores, "");
  EXPECT_EQ(Di({"copia", hotel, direccion}).estado, 1) << "it is not empty any more";
  const auto revisa = [&](int estado, const char* texto) {
    const Salida s = Di({"revisa", direccion});
    EXPECT_EQ(s.estado, estado) << s.texto;
    EXPECT_NE(s.texto.find(texto), std::string::npos) << s.texto;
  };
  revisa(0, "bien  Versión del esquema: ");
  EXPECT_EQ(psql("UPDATE Esquema_Version SET Ev_Version = 2", "copiada"), 0);
  for (int vez = 0; vez < 2; ++vez) revisa(0, "Versión del esquema: 2; se pone al día");
  const std::string suya = EnPostgres(direccion, "SELECT split_part(current_setting('server_version'), ' ', 1)");
  const std::string version = Di({"revisa", direccion, "--version"}).texto;
  EXPECT_NE(version.find("\nMotor: PostgreSQL " + suya + " (libpq "), std::string::npos) << version;
  EXPECT_NE(version.find("\nVersión del esquema: 2; la de este programa es la "), std::string::npos) << version;
  const std::string nadie =
      Di({"revisa", "postgresql://hotel@/hotel?host=" + carpeta.Ruta("nadie"), "--version"}).texto;
  EXPECT_NE(nadie.find("No se le pudo preguntar al servidor: "), std::string::npos) << nadie;
  EXPECT_EQ(Di({"clave", direccion}).estado, 0);
  revisa(0, "Noches: ninguna en dos");
  // What the server numbers goes on behind what came.
  EXPECT_EQ(psql("INSERT INTO Bitacora (Bt_Texto) VALUES ('nueva')", "copiada"), 0);
  EXPECT_EQ(psql("DELETE FROM Bitacora WHERE Bt_Texto = 'nueva'", "copiada"), 0);
  EXPECT_EQ(Di({"copia", direccion, vuelta}).errores, "");
  EXPECT_EQ(Tablas(vuelta), Tablas(hotel));

  // A reservation saved while the copy waits for the lines is in it whole or not at all.
  std::thread escribe([&] {
    psql(
        "DO $$ BEGIN LOCK TABLE Reservacion_Detalle; "
        "FOR i IN 1..400 LOOP PERFORM pg_sleep(0.05); EXIT WHEN EXISTS (SELECT 1 FROM pg_locks WHERE NOT granted); "
        "END LOOP; INSERT INTO Reservacion (Rs_Folio) VALUES ('X9'); "
        "INSERT INTO Reservacion_Detalle (Rs_Folio, Rsd_Id) VALUES ('X9', 1); END $$",
        "copiada");
  });
  while (psql("DO $$ BEGIN ASSERT EXISTS (SELECT 1 FROM pg_locks WHERE mode = 'AccessExclusiveLock' AND relation = "
              "'reservacion_detalle'::regclass); END $$",
              "copiada") != 0) {
  }
  const std::string aMedias = carpeta.Ruta("mientras.db");
  EXPECT_EQ(Di({"copia", direccion, aMedias}).errores, "");
  escribe.join();
  EXPECT_EQ(Tablas(aMedias), Tablas(hotel));
}

// Where users have passwords the programs that ask nobody need one too, but not on the command line.
TEST_F(Base, ConContrasenasLosGuionesYLaImportacionLaNecesitan) {
  ASSERT_EQ(Di({"demo", hotel, "--ahora", "2026-03-09"}).estado, 0);
  const std::string buena = carpeta.Escribe("buena", "la de siempre\r\n"), mala = carpeta.Escribe("mala", "otra\n");
  const auto guion = [&](std::vector<std::string> mas, const std::string& ordenes = "sql SELECT 1 AS Uno\n") {
    mas.insert(mas.begin(), {RESERVAS_GUION, "--registro", carpeta.Ruta("diario"), "--base", hotel});
    if (std::ranges::find(mas, "--usuario") == mas.end()) mas.insert(mas.end(), {"--usuario", "luz"});
    return Corre(mas, ordenes);
  };
  EXPECT_EQ(guion({}).estado, 0) << "no passwords yet";
  EXPECT_EQ(Di({"usuario", hotel, "LUZ"}).estado, 1);
  EXPECT_NE(Di({"usuario", hotel, "LUZ", "--contrasena-de", buena}).errores.find("(chmod 600)"), std::string::npos);
  for (const std::string& archivo : {buena, mala}) std::filesystem::permissions(archivo, std::filesystem::perms(0600));
  EXPECT_EQ(Di({"usuario", hotel, "LUZ", "--contrasena-de", buena}).estado, 0);
  EXPECT_NE(guion({}).errores.find("RESERVAS_CONTRASENA"), std::string::npos);
  EXPECT_NE(guion({"--contrasena-de", mala}).errores.find("no son correctos"), std::string::npos);
  EXPECT_EQ(guion({"--contrasena-de", buena}).estado, 0);
  // The first one administers the hotel and sees the cards, as until then everybody; the others what they are given.
  const auto derechos = [&](const char* quien) {
    return guion({"--contrasena-de", buena}, "sql SELECT Pe_Opcion FROM Permiso WHERE Pe_Usuario = '" +
                                                 std::string(quien) + "' ORDER BY Pe_Opcion\n")
        .texto;
  };
  EXPECT_NE(derechos("LUZ").find(R"([{"Pe_Opcion":"CHCONF"},{"Pe_Opcion":"CHTARJ"}])"), std::string::npos);
  EXPECT_EQ(Di({"usuario", hotel, "PACO", "--contrasena-de", buena}).estado, 0);
  EXPECT_NE(derechos("PACO").find(R"("valor":[])"), std::string::npos);
  for (const char* orden : {"permiso CHTARJ si", "parametro HT_OVER_BOOKING 1", "tarifa 0001 1 1 1",
                            "impuesto 0001 HAB 0", "cambio USD 1", "plantilla X asunto cuerpo"}) {
    const Salida s = guion({"--usuario", "PACO", "--contrasena-de", buena}, std::string(orden) + "\n");
    EXPECT_NE(s.texto.find("El usuario PACO no puede configurar el hotel"), std::string::npos) << orden << s.texto;
  }
  EXPECT_EQ(Di({"usuario", hotel, "PACO", "--contrasena-de", buena, "--administra"}).estado, 0);
  EXPECT_NE(derechos("PACO").find("CHCONF"), std::string::npos);
  const std::string cuartos =
      carpeta.Escribe("h.csv",
                      "habitacion,descripcion,tipo,tipo_descripcion,grupo,area,personas,personas_max,precio_noche\n"
                      "901,Nueve,T9,Nueva,G9,A9,2,3,100\n");
  const std::string reservas =
      carpeta.Escribe("r.csv", "id,captura,llegada,noches,adultos,menores,infantes,tipo,tarifa,estado,fecha_estado\n");
  const std::vector<std::string> importa{
      RESERVAS_IMPORTA, "--registro", carpeta.Ruta("diario"), "--base", hotel, "--habitaciones", cuartos, reservas};
  EXPECT_EQ(Corre(importa).estado, 1);
  auto conUsuario = importa;
  conUsuario.insert(conUsuario.end(), {"--usuario", "LUZ", "--contrasena-de", buena});
  EXPECT_EQ(Corre(conUsuario).estado, 0) << Corre(conUsuario).errores;
}

// What support wants to know of a hotel: each thing that is wrong, all in one report.
TEST_F(Base, RevisaDiceCadaCosaQueEstaMal) {
  ASSERT_EQ(Di({"demo", hotel, "--ahora", "2026-03-09"}).estado, 0);
  const auto dice = [&](int estado, const char* texto) {
    const Salida s = Di({"revisa", hotel});
    EXPECT_EQ(s.estado, estado) << s.texto;
    EXPECT_NE(s.texto.find(texto), std::string::npos) << s.texto;
  };
  Sql(hotel, "PRAGMA user_version=1");
  for (int vez = 0; vez < 2; ++vez) dice(0, "Versión del esquema: 1; se pone al día");
  EXPECT_EQ(Di({"clave", hotel}).estado, 0);
  dice(0, "Copias de respaldo: 1 en ");  // made before it was brought forward
  for (const char* guarda : {"Sobreventa_Alta_Linea", "Sobreventa_Alta_Reservacion", "Fechas_Alta_Linea"})
    Sql(hotel, std::string("DROP TRIGGER ") + guarda);
  Sql(hotel, "DROP INDEX Reservacion_Detalle_2");
  Sql(hotel, "INSERT INTO Reservacion (Rs_Folio, Rs_Huesped) VALUES ('Z1', 'nadie'), ('Z2', '')");
  for (const char* folio : {"Z1", "Z2"}) {
    Sql(hotel,
        std::string("INSERT INTO Reservacion_Detalle (Rs_Folio, Hb_Cve_Habitacion, Rsd_Fecha_Inicio, Rsd_Fecha_Fin) "
                    "VALUES ('") +
            folio + "', '0999', '2029-03-10', '2029-03-12')");
  }
  Sql(hotel, "UPDATE Parametro SET Pm_Valor = 'a ratos' WHERE Pm_Clave = 'HT_DIAS_RESERVACION'");
  dice(1, "(Sobreventa_Alta_Linea, Sobreventa_Alta_Reservacion, Fechas_Alta_Linea)");
  dice(1, "MAL   1 renglones de Reservacion con una clave de Cliente que no existe (Rs_Huesped, por ejemplo «nadie»)");
  dice(1, "2 renglones de Reservacion_Detalle con una clave de Habitacion");
  dice(1, "Habitación 0999: reservaciones Z1 y Z2");
  dice(1, "HT_DIAS_RESERVACION lleva un número");
  Sql(hotel, "DROP TRIGGER Sobreventa_Alta_Linea");
  EXPECT_NE(Di({"clave", hotel}).errores.find("faltaban guardas"), std::string::npos) << "whoever opens it says so";
}

}  // namespace
}  // namespace pruebas
